#pragma once

#include <QRectF>

#include "ADCP/Evaluation/PlanTradeoffs.h"

class QPainter;
class QPalette;

// Draws the whole plan against the ensemble interval into `area` with the painter's font, in
// the colours of `palette` (its window text for axes and labels, its highlight for the
// curves): on the left the batteries needed with the packs fitted as a line, on the right
// the days the card lasts with the deployment duration as a line, both on logarithmic axes,
// and the chosen interval marked on both.
void draw_plan_tradeoff(QPainter& painter, const QRectF& area, const kelpra::PlanTradeoff& tradeoff,
                        const QPalette& palette);
