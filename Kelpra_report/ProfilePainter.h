#pragma once

#include <QRectF>

#include "ADCP/Evaluation/ProfileGeometry.h"

class QPainter;
class QPalette;

// Draws the water column of `profile` into `area` with the painter's font, in the colours of
// `palette` (its window text for lines and labels, its highlight for the water): the
// transducer at the ADCP depth pointing the way it looks, the blank, each bin as a cell (bins
// past the predicted profile range hatched), the configured range, the predicted
// water-profile and bottom-track ranges, the surface or seabed with the side-lobe zone
// before it where known, and a depth axis in metres. Labels that do not fit are shortened, never
// cut.
void draw_profile(QPainter& painter, const QRectF& area, const kelpra::ProfileGeometry& profile,
                  const QPalette& palette);
