/*
 * Keeps a vertical cursor, y_, in device pixels and moves it down the page as blocks are added,
 * breaking the page when a block does not fit. Headings are queued, and the next block places them
 * together with its own height before it draws. Wrapping, heights and cursor moves run the same
 * with or without a painter, so a measuring run ends on the same page count as a drawing run. That
 * count, read from pages() after finish(), can be given to a second flow as total_pages. Page
 * footers are printed as a page is left, and the last one by finish().
 */
#include "PageFlow.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <numeric>

namespace {

QFont font_of(const QString& family, double points, bool bold) {
    QFont f(family);
    // The hint lets Qt fall back on a fixed-pitch font where no family of this name is installed.
    if (family == "monospace") f.setStyleHint(QFont::TypeWriter);
    f.setPointSizeF(points);
    f.setBold(bold);
    // Without ligatures, so that "offset" is searched and copied from the PDF as typed.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

// Widths of columns that want `natural` widths within `width`: all as they want with the
// rest shared out when they fit; otherwise the widest are cut down to one common width, so
// that short cells stay on one line and the long ones wrap.
std::vector<double> column_widths(std::vector<double> natural, double width) {
    const double wanted = std::accumulate(natural.begin(), natural.end(), 0.0);
    if (natural.empty() || wanted <= 0) return natural;
    if (wanted <= width) {
        // Natural widths 10 and 20 in a width of 50 leave 20 over, so both gain 10 and become 20
        // and 30.
        const double extra = (width - wanted) / static_cast<double>(natural.size());
        for (double& w : natural) w += extra;
        return natural;
    }
    std::vector<double> sorted = natural;
    std::sort(sorted.begin(), sorted.end());
    // The cap c with sum(min(w, c)) = width: the columns below it keep their width.
    double below = 0;
    double cap = width / static_cast<double>(sorted.size());
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        // Going up from the narrowest, c is an equal share of what the narrower columns leave. For
        // 10, 50 and 100 in a width of 100, c is first 33.3, which 10 stays under; then (100 - 10)
        // / 2 = 45, which 50 reaches, so the cap is 45 and the widths become 10, 45 and 45.
        const double c = (width - below) / static_cast<double>(sorted.size() - i);
        if (sorted[i] >= c) {
            cap = c;
            break;
        }
        below += sorted[i];
    }
    for (double& w : natural) w = std::min(w, cap);
    return natural;
}

}  // namespace

// The device is measured against even when the painter is null, and the flow keeps both as plain
// pointers, so they must outlive it.
PageFlow::PageFlow(QPagedPaintDevice* device, QPainter* painter, const QRectF& page,
                   int total_pages)
    : device_(device),
      painter_(painter),
      total_pages_(total_pages),
      title_(font_of("sans-serif", 18, true)),
      heading_(font_of("sans-serif", 14, true)),
      subheading_(font_of("sans-serif", 11, true)),
      body_(font_of("sans-serif", 10, false)),
      bold_(font_of("sans-serif", 10, true)),
      mono_(font_of("monospace", 9.5, false)),
      small_(font_of("sans-serif", 8.5, false)),
      small_bold_(font_of("sans-serif", 8.5, true)) {
    // Two body lines are taken off the bottom of the page and the footer uses the lower one, which
    // leaves a blank line between the text and the page number.
    const double footer_h = 2 * line_height(body_);
    page_rect_ = page.adjusted(0, 0, 0, -footer_h);
    footer_rect_ =
        QRectF(page.left(), page.bottom() - line_height(body_), page.width(), line_height(body_));
    y_ = page_rect_.top();
}

// The metrics are taken for the device, so the heights are in its pixels, the same unit as y_ and
// the page rectangle.
double PageFlow::line_height(const QFont& font) const {
    return QFontMetricsF(font, device_).lineSpacing();
}

std::vector<QString> PageFlow::wrap(const QString& text, const QFont& font, double width) const {
    std::vector<QString> out;
    QTextLayout layout(text, font, device_);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // Trimming drops the space a line was broken at, which would otherwise count as part of
        // the line.
        out.push_back(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    // Callers multiply the number of lines by a line height, so an empty text must still count as
    // one line.
    if (out.empty()) out.emplace_back();
    return out;
}

// An exact comparison works here because y_ is set from this same value at the start of a page. A
// gap() at the top already makes it false.
bool PageFlow::at_top() const { return y_ == page_rect_.top(); }

// A block higher than a whole page stays where it is when the page is still empty; without that
// test it would leave a blank page behind and fit no better on the next. The footer goes first,
// while the painter is still on the old page and page_ still has its number.
void PageFlow::make_room(double height) {
    if (y_ + height <= page_rect_.bottom() || at_top()) return;
    footer();
    if (painter_) device_->newPage();
    ++page_;
    y_ = page_rect_.top();
}

// The height needed is that of the block plus its waiting headings. A heading of two 28-pixel
// lines with a 10-pixel gap before a 20-pixel line of text asks for 10 + 56 + 20 = 86 pixels. If
// that does not fit, the headings move to the new page with the block.
void PageFlow::place_pending(double height) {
    double need = height;
    for (const Pending& p : pending_) {
        if (p.gap_before) need += line_height(body_) / 2;
        need += line_height(*p.font) * wrap(p.text, *p.font, page_rect_.width()).size();
    }
    make_room(need);
    const std::vector<Pending> pending = std::move(pending_);
    pending_.clear();
    for (const Pending& p : pending) {
        // At the top of a page the gap is left out, although it was counted above; the count then
        // errs on the side of too much room.
        if (p.gap_before && !at_top()) gap();
        lines(p.text, *p.font);
    }
}

void PageFlow::footer() {
    if (!painter_) return;
    painter_->setFont(body_);
    painter_->setPen(Qt::black);
    // page_ counts from 0, the printed number from 1.
    const QString n = total_pages_ > 0
                          ? QObject::tr("Page %1 of %2").arg(page_ + 1).arg(total_pages_)
                          : QObject::tr("Page %1").arg(page_ + 1);
    painter_->drawText(footer_rect_, Qt::AlignHCenter | Qt::AlignBottom, n);
}

// Room is made line by line, so a long text runs on over as many pages as it takes.
void PageFlow::lines(const QString& text, const QFont& font, double indent, const QColor& colour) {
    const QFontMetricsF fm(font, device_);
    const double h = fm.lineSpacing();
    for (const QString& line : wrap(text, font, page_rect_.width() - indent)) {
        make_room(h);
        if (painter_) {
            // Set again for each line, because make_room() may just have printed a footer in its
            // own font and pen.
            painter_->setFont(font);
            painter_->setPen(colour);
            painter_->drawText(QPointF(page_rect_.left() + indent, y_ + fm.ascent()), line);
        }
        y_ += h;
    }
}

void PageFlow::title(const QString& text) {
    // Headings still waiting are printed first, so that the order of the calls is kept.
    place_pending(0);
    lines(text, title_);
    gap();
}

// Nothing is drawn yet: the entry points at the font member and waits in pending_ for the next
// block.
void PageFlow::heading(const QString& text) { pending_.push_back({text, &heading_, true}); }

void PageFlow::subheading(const QString& text) { pending_.push_back({text, &subheading_, true}); }

void PageFlow::paragraph(const QString& text) {
    // Asking for one line keeps a heading with the start of the paragraph; the rest may go over to
    // the next page.
    place_pending(line_height(body_));
    lines(text, body_);
}

void PageFlow::emphasis(const QString& text, const QColor& colour) {
    place_pending(line_height(bold_));
    lines(text, bold_, 0, colour);
}

void PageFlow::mono(const QString& text) {
    place_pending(line_height(mono_));
    lines(text, mono_);
}

// Must split the width just as draw_rows() does, or the reserved height will not match what is
// drawn. With a width of 300, a share of 1/3 and a line height of 20, names get 100 and values 300
// - 100 - 10 = 190.
double PageFlow::rows_height(const Rows& rows, double width, double name_share) const {
    const double h = line_height(body_);
    const double name_w = width * name_share;
    const double value_w = width - name_w - h / 2;
    double total = 0;
    for (const auto& [name, value] : rows) {
        total += h * std::max(wrap(name, body_, name_w).size(), wrap(value, body_, value_w).size());
    }
    return total;
}

double PageFlow::draw_rows(const Rows& rows, double left, double width, double name_share,
                           bool make_rooms) {
    const QFontMetricsF fm(body_, device_);
    const double h = fm.lineSpacing();
    const double name_w = width * name_share;
    const double value_x = left + name_w + h / 2;
    const double value_w = left + width - value_x;
    const double top = y_;
    for (const auto& [name, value] : rows) {
        const auto names = wrap(name, body_, name_w);
        const auto values = wrap(value, body_, value_w);
        // The longer side sets the height of the pair, and the shorter one leaves blank lines
        // below it.
        const std::size_t n = std::max(names.size(), values.size());
        if (make_rooms) make_room(n * h);
        for (std::size_t i = 0; i < n; ++i) {
            if (painter_) {
                painter_->setFont(body_);
                painter_->setPen(Qt::black);
                const double base = y_ + fm.ascent();
                if (i < names.size()) painter_->drawText(QPointF(left, base), names[i]);
                if (i < values.size()) painter_->drawText(QPointF(value_x, base), values[i]);
            }
            y_ += h;
        }
    }
    return y_ - top;
}

void PageFlow::rows(const Rows& rows, int across) {
    across = std::max(across, 1);
    const double gutter = line_height(body_);
    // Two pairs across 620 pixels with a gutter of 20 get 300 each, and the second starts 320 from
    // the left.
    const double width = (page_rect_.width() - (across - 1) * gutter) / across;
    const double name_share = across == 1 ? 1.0 / 3 : 0.4;
    for (std::size_t first = 0; first < rows.size(); first += across) {
        double line_h = 0;
        for (std::size_t k = first; k < std::min(rows.size(), first + across); ++k) {
            line_h = std::max(line_h, rows_height({rows[k]}, width, name_share));
        }
        place_pending(line_h);
        // Makes a difference when the headings and this line together are higher than a page; the
        // line then gets a new page.
        make_room(line_h);
        const double top = y_;
        for (std::size_t k = first; k < std::min(rows.size(), first + across); ++k) {
            // The pairs of a line share one top, so the cursor goes back before each is drawn. No
            // page may start between them, which is why draw_rows() is told not to make room
            // itself.
            y_ = top;
            draw_rows({rows[k]}, page_rect_.left() + (k - first) * (width + gutter), width,
                      name_share, false);
        }
        y_ = top + line_h;
    }
}

void PageFlow::table(const std::vector<QString>& columns,
                     const std::vector<std::vector<QString>>& rows,
                     const std::vector<QString>& totals) {
    const std::size_t n = columns.size();
    const QFontMetricsF fm(small_, device_);
    const QFontMetricsF fm_bold(small_bold_, device_);
    const double h = fm.lineSpacing();
    // Cells wrap at their width less one pad but ask for 1.2 pads, so a text that just fits is not
    // wrapped by rounding. With h = 10 the pad is 6, and a text 40 wide asks for 47.2 and wraps at
    // 41.2.
    const double pad = h * 0.6;

    // Headings may wrap at their words, cells want their whole text on one line.
    std::vector<double> natural(n, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        for (const QString& word : columns[i].split(' ')) {
            natural[i] = std::max(natural[i], fm_bold.horizontalAdvance(word) + 1.2 * pad);
        }
    }
    const auto want = [&](const std::vector<QString>& cells, const QFontMetricsF& m) {
        // Cells beyond the last heading are ignored, and a row may be shorter than the headings.
        for (std::size_t i = 0; i < std::min(n, cells.size()); ++i) {
            natural[i] = std::max(natural[i], m.horizontalAdvance(cells[i]) + 1.2 * pad);
        }
    };
    for (const auto& row : rows) want(row, fm);
    want(totals, fm_bold);
    // The first column names the row: it keeps its width (up to a quarter of the page) and
    // the others share the rest.
    std::vector<double> widths;
    // Without columns there is no natural[0] to read.
    if (n > 0) {
        const double first = std::min(natural[0], page_rect_.width() / 4);
        widths = column_widths({natural.begin() + 1, natural.end()}, page_rect_.width() - first);
        widths.insert(widths.begin(), first);
    }

    const auto wrapped = [&](const std::vector<QString>& cells, const QFont& font) {
        std::vector<std::vector<QString>> out;
        for (std::size_t i = 0; i < n; ++i) {
            // Missing cells become empty ones, so that draw() can index n cells in each row. The
            // lower limit keeps the wrap width above zero in a very narrow column.
            out.push_back(wrap(i < cells.size() ? cells[i] : QString(), font,
                               std::max(widths[i] - pad, 1.0)));
        }
        return out;
    };
    const auto height_of = [&](const std::vector<std::vector<QString>>& cells) {
        std::size_t most = 1;
        for (const auto& c : cells) most = std::max(most, c.size());
        return most * h;
    };
    // Bold rows also use the line spacing of small_, so their height agrees with height_of(). The
    // rules fall in the 0.2 h strips that are added below the headings and above the totals.
    const auto draw = [&](const std::vector<std::vector<QString>>& cells, const QFont& font,
                          bool rule_above, bool rule_below) {
        const double row_h = height_of(cells);
        if (painter_) {
            painter_->setFont(font);
            painter_->setPen(Qt::black);
            double x = page_rect_.left();
            for (std::size_t i = 0; i < n; ++i) {
                double base = y_ + fm.ascent();
                for (const QString& line : cells[i]) {
                    painter_->drawText(QPointF(x, base), line);
                    base += h;
                }
                x += widths[i];
            }
            QPen pen(Qt::black);
            pen.setWidthF(h / 14);
            painter_->setPen(pen);
            const QLineF rule(page_rect_.left(), 0, page_rect_.right(), 0);
            if (rule_above) painter_->drawLine(rule.translated(0, y_ - h * 0.1));
            if (rule_below) painter_->drawLine(rule.translated(0, y_ + row_h + h * 0.05));
        }
        y_ += row_h;
    };

    const auto head = wrapped(columns, small_bold_);
    const double head_h = height_of(head) + h * 0.2;
    std::vector<std::vector<std::vector<QString>>> body;
    // The rows are wrapped before anything is drawn, because the height of the first is needed to
    // keep the headings on the same page as it.
    for (const auto& row : rows) body.push_back(wrapped(row, small_));
    const double first_h = body.empty() ? 0 : height_of(body.front());
    place_pending(head_h + first_h);
    make_room(head_h + first_h);
    const auto draw_head = [&] {
        draw(head, small_bold_, false, true);
        y_ += h * 0.2;
    };
    draw_head();
    for (const auto& cells : body) {
        const double row_h = height_of(cells);
        // A row that does not fit alone cannot fit with the headings either, so make_room() starts
        // a page here and the headings are drawn again above the row.
        if (y_ + row_h > page_rect_.bottom()) {
            make_room(head_h + row_h);
            draw_head();
        }
        draw(cells, small_, false, false);
    }
    if (!totals.empty()) {
        const auto cells = wrapped(totals, small_bold_);
        y_ += h * 0.2;
        if (y_ + height_of(cells) > page_rect_.bottom()) {
            make_room(head_h + height_of(cells));
            draw_head();
        }
        draw(cells, small_bold_, true, false);
    }
}

void PageFlow::picture(double height, const Draw& draw) {
    // A picture higher than the page would run into the footer.
    height = std::min(height, page_rect_.height());
    place_pending(height);
    make_room(height);
    if (painter_) {
        // Saving the state keeps what the callback does to the painter away from the blocks that
        // follow. When only measuring, the callback is not called.
        painter_->save();
        painter_->setFont(body_);
        draw(*painter_, QRectF(page_rect_.left(), y_, page_rect_.width(), height));
        painter_->restore();
    }
    y_ += height;
}

void PageFlow::rows_beside(const Rows& rows, double rows_share, double height, const Draw& draw) {
    const double gutter = line_height(body_);
    const double rows_w = page_rect_.width() * rows_share;
    height = std::min(height, page_rect_.height());
    // The higher side sets the height of the block. The name share of 0.5 must be the same here
    // and in draw_rows() below.
    const double block = std::max(rows_height(rows, rows_w, 0.5), height);
    place_pending(block);
    make_room(block);
    const double top = y_;
    draw_rows(rows, page_rect_.left(), rows_w, 0.5, false);
    if (painter_) {
        painter_->save();
        painter_->setFont(body_);
        const double x = page_rect_.left() + rows_w + gutter;
        draw(*painter_, QRectF(x, top, page_rect_.right() - x, height));
        painter_->restore();
    }
    y_ = top + block;
}

void PageFlow::gap() { y_ += line_height(body_) / 2; }

// Putting the cursor past the bottom makes make_room() turn the page. Waiting headings are not
// placed here, so they go to the new page with the next block.
void PageFlow::page_break() {
    if (at_top()) return;
    y_ = page_rect_.bottom() + 1;
    make_room(1);
}

void PageFlow::finish() {
    // Headings with nothing after them still print.
    if (!pending_.empty()) {
        const std::vector<Pending> pending = std::move(pending_);
        pending_.clear();
        // These lines can still start a page, so pages() is final only after this.
        for (const Pending& p : pending) lines(p.text, *p.font);
    }
    footer();
}
