#include "platform/input/Screen.h"

#include <algorithm>

// Projections and layouts divide by the size, so neither ever reads as less than one pixel.
int ScreenWidth() {
    return Runtime::HasCurrent() ? std::max(Runtime::Current().Service<Screen>().width, 1) : Screen::kDefaultWidth;
}

int ScreenHeight() {
    return Runtime::HasCurrent() ? std::max(Runtime::Current().Service<Screen>().height, 1) : Screen::kDefaultHeight;
}

void SetScreenSize(int width, int height) {
    Screen& screen = Runtime::Current().Service<Screen>();
    screen.width = std::max(width, 1);
    screen.height = std::max(height, 1);
}
