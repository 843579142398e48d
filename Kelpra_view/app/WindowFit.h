#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

// Where a window of `wanted` size goes on a screen whose free area (without task bars) is
// `available`, given the frame (title bar and borders) that the window manager adds around it.
// The window keeps `wanted` when it fits with its frame; otherwise it shrinks to fit and sits
// at the top left of the free area. An empty result means: leave the window where the
// window manager puts it.
QRect fit_window(QSize wanted, QRect available, QMargins frame);
