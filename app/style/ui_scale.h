#pragma once

// The scale of the whole interface: the window's size against the design size 1582 x 1204.
// Every design size, offset and font size is multiplied by it when a component lays itself out.
// Starts at 1.0; the home screen sets it whenever the window's size changes. Message thread only.
extern double uiScale;
