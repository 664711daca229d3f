#pragma once

#include "platform/time/Runtime.h"

/// The size of the headless screen of one runtime, in pixels.
///
/// Every runtime starts with a 1920 × 1080 screen; the program and tests change it with
/// SetScreenSize. Pointer positions, UI layout and camera projections all use it.
class Screen : public RuntimeService {
public:
    static constexpr int kDefaultWidth = 1920;
    static constexpr int kDefaultHeight = 1080;

    explicit Screen(Runtime&) {}

    int width = kDefaultWidth;
    int height = kDefaultHeight;
};

/// Width of the current runtime's screen in pixels (the default width when no runtime exists).
int ScreenWidth();
/// Height of the current runtime's screen in pixels (the default height when no runtime exists).
int ScreenHeight();
/// Resizes the current runtime's screen; sizes below one pixel become one pixel.
void SetScreenSize(int width, int height);
