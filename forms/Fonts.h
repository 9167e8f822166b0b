#pragma once
// The faces every window asks for: Tahoma for text, Arial Narrow for the
// "P()" glyph. LoadFonts() makes them, or faces with their metrics, available
// where the system's font matching would not find them by itself. Call it once
// after the application object exists.
void LoadFonts();
