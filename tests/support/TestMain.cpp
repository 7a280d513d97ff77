#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#if JUCE_LINUX
 #include <X11/Xlib.h>
#endif

// JUCE is initialised once per test binary; the main thread is the message thread.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
   #if JUCE_LINUX
    // A request about a window that a test has just closed can still be on its way to the X
    // server. A host answers such errors itself, and the framework does so only in an application
    // of its own; without a handler Xlib would end the whole test binary on the first one.
    XSetErrorHandler ([] (Display*, XErrorEvent*) { return 0; });
   #endif
    const juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
