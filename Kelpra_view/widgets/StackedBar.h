#pragma once

#include <QColor>
#include <QWidget>
#include <vector>

// A thin horizontal bar split into coloured segments in proportion to their values.
class StackedBar : public QWidget {
public:
    struct Segment {
        double value = 0;  // any unit; negative or non-finite values count as 0
        QColor color;
    };

    explicit StackedBar(QWidget* parent = nullptr);

    void set_segments(std::vector<Segment> segments);
    const std::vector<Segment>& segments() const { return segments_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<Segment> segments_;
};
