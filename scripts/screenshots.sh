#!/usr/bin/env bash
# Regenerates every picture in docs/screenshots/ from the current build:
#   scripts/screenshots.sh
# Builds what makes the pictures (at most VELMORA_JOBS jobs, default 3), then
# - opens the VST3's and the LV2's editor in velmora-host on a virtual display with the pointer
#   parked in the screen's far corner, outside the window, so no pointer readout or hover shows
#   (editor.png, editor-lv2.png);
# - runs the window sessions that keep their pictures (editor, curve, drawing, picker, tempo window,
#   menus and full screen; the preset browser), each on a display of its own;
# - saves the widget gallery and the fields page;
# - paints the kit's menu, text sheet and knob and the update, What's New and report cards afresh,
#   as their painting tests do, into a scratch copy of their reference folders, and takes those.
# A picture that could not be made is named and the script exits non-zero; the others are kept.
# Uses the build in VELMORA_BUILD_DIR (default build/ in the checkout), configured if need be.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VELMORA_BUILD_DIR:-$root/build}/release
jobs=${VELMORA_JOBS:-3}
shots="$root/docs/screenshots"

if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" -j "$jobs" --target Velmora_VST3 Velmora_LV2 velmora-host velmora-gallery \
    editor_window_tests browser_window_tests ui_kit_tests update_ui_tests

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=()

# Moves the X pointer to the bottom right corner of the display (the windows open top left).
cat >"$scratch/park-pointer.c" <<'EOF'
#include <X11/Xlib.h>
int main (void)
{
    Display* d = XOpenDisplay (0);
    if (d == 0)
        return 1;
    Window root = DefaultRootWindow (d);
    XWarpPointer (d, None, root, 0, 0, 0, 0, DisplayWidth (d, 0) - 1, DisplayHeight (d, 0) - 1);
    XSync (d, False);
    XCloseDisplay (d);
    return 0;
}
EOF
cc -o "$scratch/park-pointer" "$scratch/park-pointer.c" -lX11

artefacts="$build/Velmora_artefacts/RelWithDebInfo"
host="$build/tools/host/velmora-host_artefacts/RelWithDebInfo/velmora-host"
editor_shot() # PLUGIN PICTURE
{
    "$root/scripts/with-display.sh" --own bash -c '"$1" && "$2" "$3" --editor --screenshot "$4"' \
        park "$scratch/park-pointer" "$host" "$1" "$shots/$2" || failed+=("$2")
}
editor_shot "$artefacts/VST3/Velmora.vst3" editor.png
editor_shot "$artefacts/LV2/Velmora.lv2" editor-lv2.png

# The window sessions keep their pictures while they run; their test data names the checkout.
run_sessions() # BINARY TEST-DATA PICTURES...
{
    local binary=$1 data=$2
    shift 2
    VELMORA_TEST_DATA="$data" VELMORA_SCREENSHOTS="$shots" VELMORA_WRITE_SCREENSHOT=1 \
        "$root/scripts/with-display.sh" --own "$binary" >"$scratch/$(basename "$binary").log" 2>&1 ||
        failed+=("$* (see the output of $(basename "$binary"))")
}
run_sessions "$build/tests/editor/editor_window_tests" "$root/tests/editor" editor-session-before.png \
    editor-session-after.png curve-session-before.png curve-session-after.png pencil-stroke.png stamp-drag.png \
    console-picker.png note-picker.png tempo-window.png console-menu.png settings-menu.png full-screen.png
run_sessions "$build/tests/browser/browser_window_tests" "$root/tests/browser" preset-browser.png

"$root/scripts/with-display.sh" --own "$build/tools/gallery/velmora-gallery" --screenshot "$shots/widget-gallery.png" ||
    failed+=(widget-gallery.png)
VELMORA_TEST_DATA="$root/tests/ui_kit" VELMORA_WRITE_SCREENSHOT=1 \
    "$root/scripts/with-display.sh" "$build/tests/ui_kit/ui_kit_tests" --gtest_filter='FieldsPage.*' \
    >"$scratch/fields-page.log" 2>&1 || failed+=(fields-page.png)

# Painted pictures: the painting tests write every picture afresh into a scratch reference folder
# (and report each write as a failure, which is expected here).
fresh() # BINARY FILTER FOLDER
{
    # The test folder's other files stay; its pictures go, so that only fresh ones are taken.
    cp -r "$root/tests/$3" "$scratch/$3"
    rm -f "$scratch/$3/reference/"*.png
    VELMORA_TEST_DATA="$scratch/$3" VELMORA_WRITE_REFERENCES=1 \
        "$root/scripts/with-display.sh" "$1" --gtest_filter="$2" >"$scratch/$3.log" 2>&1 || true
}
take() # FOLDER REFERENCE PICTURE
{
    if [ -s "$scratch/$1/reference/$2.png" ]; then
        cp "$scratch/$1/reference/$2.png" "$shots/$3"
    else
        failed+=("$3")
    fi
}
fresh "$build/tests/ui_kit/ui_kit_tests" \
    'Painting.AWholeMenuAsItsWindowDrawsIt:Painting.SheetOfLabelsCutTextsAndAParagraph:Painting.KnobDial' ui_kit
for scale in 1x 2x; do
    take ui_kit "menu@$scale" "ui-kit-menu@$scale.png"
    take ui_kit "text-sheet@$scale" "ui-kit-text-sheet@$scale.png"
    take ui_kit "knob-dials@$scale" "ui-kit-knob@$scale.png"
done
fresh "$build/tests/update_ui/update_ui_tests" \
    'Pictures.TheUpdateCardInEachStage:Pictures.TheWhatsNewCardWithAndWithoutItsLink:Pictures.TheReportCardInItsStates' \
    update_ui
take update_ui update-card-stage0@1x update-card.png
take update_ui whats-new-card@1x whats-new-card.png
take update_ui report-card-accepted@1x report-card.png

if [ ${#failed[@]} -gt 0 ]; then
    printf 'Not made: %s\n' "${failed[@]}" >&2
    exit 1
fi
echo "Every picture in docs/screenshots/ was made from the build in $build."
