#pragma once

#include <QWidget>

#include "ADCP/Evaluation/ProfileGeometry.h"

// The water column of a subsystem tab: the transducer at the ADCP depth, the blank, each bin
// as a cell (bins past the predicted profile range hatched), the configured range, the
// predicted water-profile and bottom-track ranges, on a depth axis in metres.
//
// The tab hands it a new geometry at each recalculation; drawing waits for the next paint.
class ProfileDiagram : public QWidget {
    Q_OBJECT

public:
    explicit ProfileDiagram(QWidget* parent = nullptr);

    // Stores the geometry and asks for a repaint.
    void set_profile(const kelpra::ProfileGeometry& profile);
    const kelpra::ProfileGeometry& profile() const { return profile_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    kelpra::ProfileGeometry profile_;
};
