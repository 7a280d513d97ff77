// The console table lands here.
