// SPDX-License-Identifier: MIT
#pragma once
// The faces every window asks for: Tahoma for text, Arial Narrow for the
// "P()" glyph. loadFonts() makes them, or faces with their metrics, available
// where the system's font matching would not find them by itself, with the
// line height Tahoma has on Windows (13 pixels at 8 points) and a bold that
// is drawn bold, and makes Tahoma 8 points the font of every window and menu.
// Call it once after the application object exists.
void loadFonts();
