#pragma once
// What screen readers and UI automation learn about the window's own kinds
// of control: a drop-down box is named by its label (never its current text)
// and gives its current text as its value; a swatch gives its code and colour
// as its value, and a swatch of the grid can be pressed.

namespace palette {

// Registers the accessibility of TDropDown and TSwatch; once per process.
void InstallAccessibility();

}  // namespace palette
