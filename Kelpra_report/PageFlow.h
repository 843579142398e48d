#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <functional>
#include <vector>

class QPagedPaintDevice;
class QPainter;

// Lays blocks of text and pictures down a column of pages, top to bottom, starting a new page
// where a block does not fit, so nothing is cut at a page edge. Titles and headings are kept
// with the start of the block after them, so no page ends with a heading. Every page ends
// with its page number. Without a painter the flow only measures: run it so first to count
// the pages, then with a painter to draw them.
class PageFlow {
public:
    using Draw = std::function<void(QPainter&, const QRectF&)>;
    using Rows = std::vector<std::pair<QString, QString>>;

    // Pages of `device` within `page` (device pixels); `total_pages` is printed beside each
    // page number (0: the number alone).
    PageFlow(QPagedPaintDevice* device, QPainter* painter, const QRectF& page, int total_pages);

    // Text in the title, heading, body and monospace fonts; long lines wrap at the column
    // width (at word boundaries where there are any). Titles and headings wait for the next
    // block and go on its page.
    void title(const QString& text);
    void heading(const QString& text);
    void subheading(const QString& text);
    void paragraph(const QString& text);
    // Body text in bold and in `colour`.
    void emphasis(const QString& text, const QColor& colour);
    void mono(const QString& text);
    // A table of names and values, the names in the left third, both wrapped; with `across`
    // above 1, that many name-value pairs side by side on each line, the names in a little
    // less than half of each.
    void rows(const Rows& rows, int across = 1);
    // A table in a smaller font: a bold heading per column, the rows and a bold totals row
    // (none when empty). Columns share the width by their contents; cells wrap. A table that
    // goes on over a page break repeats its headings.
    void table(const std::vector<QString>& columns, const std::vector<std::vector<QString>>& rows,
               const std::vector<QString>& totals);
    // A picture `height` pixels high drawn by `draw` into the rectangle it is given.
    void picture(double height, const Draw& draw);
    // Rows of names and values on the left and a picture `height` high on the right, kept
    // on one page; the rows take `rows_share` of the width, their names half of that.
    void rows_beside(const Rows& rows, double rows_share, double height, const Draw& draw);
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
    struct Pending {
        QString text;
        const QFont* font;
        bool gap_before;
    };
    void lines(const QString& text, const QFont& font, double indent = 0,
               const QColor& colour = Qt::black);
    std::vector<QString> wrap(const QString& text, const QFont& font, double width) const;
    // Draws `rows` in the column from `left`, `width` wide, the names in `name_share` of it,
    // from the cursor down; returns the height used. With `make_rooms` each row makes its own
    // room first.
    double draw_rows(const Rows& rows, double left, double width, double name_share,
                     bool make_rooms);
    double rows_height(const Rows& rows, double width, double name_share) const;
    // Places the waiting headings on the page where the next `height` of content fits too.
    void place_pending(double height);
    // Starts a new page unless `height` still fits below the cursor.
    void make_room(double height);
    bool at_top() const;
    void footer();
    double line_height(const QFont& font) const;

    QPagedPaintDevice* device_;
    QPainter* painter_;  // null: measure only
    QRectF page_rect_;   // the paint area less the footer
    QRectF footer_rect_;
    int total_pages_;
    int page_ = 0;
    double y_;
    std::vector<Pending> pending_;
    QFont title_, heading_, subheading_, body_, bold_, mono_, small_, small_bold_;
};
