#pragma once

#include <QFont>
#include <QRectF>
#include <QString>
#include <functional>
#include <vector>

class QPagedPaintDevice;
class QPainter;

// Lays blocks of text and pictures down a column of pages, top to bottom, starting a new page
// where a block does not fit, so nothing is cut at a page edge. Every page ends with its page
// number. Without a painter the flow only measures: run it so first to count the pages, then
// with a painter to draw them.
class PageFlow {
public:
    // Pages of `device` within `page` (device pixels); `total_pages` is printed beside each
    // page number (0: the number alone).
    PageFlow(QPagedPaintDevice* device, QPainter* painter, const QRectF& page, int total_pages);

    // Text in the title, heading, body and monospace fonts; long lines wrap at the column
    // width (at word boundaries where there are any).
    void title(const QString& text);
    void heading(const QString& text);
    void subheading(const QString& text);
    void text(const QString& text);
    void mono(const QString& text);
    // A table of names and values, the names in the left third, both wrapped.
    void rows(const std::vector<std::pair<QString, QString>>& rows);
    // A picture `height` pixels high drawn by `draw` into the rectangle it is given.
    void picture(double height, const std::function<void(QPainter&, const QRectF&)>& draw);
    // A gap of half a line of body text.
    void gap();
    // The next block starts on a new page (nothing when the page is still empty).
    void page_break();
    // Prints the number of the last page; call once after the last block.
    void finish();

    int pages() const { return page_ + 1; }
    // The fonts the flow writes in, for pictures that label themselves.
    const QFont& body_font() const { return body_; }

private:
    void lines(const QString& text, const QFont& font, double indent = 0);
    std::vector<QString> wrap(const QString& text, const QFont& font, double width) const;
    // Starts a new page unless `height` still fits below the cursor.
    void make_room(double height);
    void footer();
    double line_height(const QFont& font) const;

    QPagedPaintDevice* device_;
    QPainter* painter_;  // null: measure only
    QRectF page_rect_;   // the paint area less the footer
    QRectF footer_rect_;
    int total_pages_;
    int page_ = 0;
    double y_;
    QFont title_, heading_, subheading_, body_, mono_;
};
