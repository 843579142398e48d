#include "PageFlow.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>

namespace {

QFont font_of(const QString& family, double points, bool bold) {
    QFont f(family);
    if (family == "monospace") f.setStyleHint(QFont::TypeWriter);
    f.setPointSizeF(points);
    f.setBold(bold);
    // Without ligatures, so that "offset" is searched and copied from the PDF as typed.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

}  // namespace

PageFlow::PageFlow(QPagedPaintDevice* device, QPainter* painter, const QRectF& page,
                   int total_pages)
    : device_(device),
      painter_(painter),
      total_pages_(total_pages),
      title_(font_of("sans-serif", 18, true)),
      heading_(font_of("sans-serif", 14, true)),
      subheading_(font_of("sans-serif", 11, true)),
      body_(font_of("sans-serif", 10, false)),
      mono_(font_of("monospace", 9.5, false)) {
    const double footer_h = 2 * line_height(body_);
    page_rect_ = page.adjusted(0, 0, 0, -footer_h);
    footer_rect_ =
        QRectF(page.left(), page.bottom() - line_height(body_), page.width(), line_height(body_));
    y_ = page_rect_.top();
}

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
        out.push_back(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    if (out.empty()) out.emplace_back();
    return out;
}

void PageFlow::make_room(double height) {
    if (y_ + height <= page_rect_.bottom() || y_ == page_rect_.top()) return;
    footer();
    if (painter_) device_->newPage();
    ++page_;
    y_ = page_rect_.top();
}

void PageFlow::footer() {
    if (!painter_) return;
    painter_->setFont(body_);
    const QString n = total_pages_ > 0
                          ? QObject::tr("Page %1 of %2").arg(page_ + 1).arg(total_pages_)
                          : QObject::tr("Page %1").arg(page_ + 1);
    painter_->drawText(footer_rect_, Qt::AlignHCenter | Qt::AlignBottom, n);
}

void PageFlow::lines(const QString& text, const QFont& font, double indent) {
    const QFontMetricsF fm(font, device_);
    const double h = fm.lineSpacing();
    for (const QString& line : wrap(text, font, page_rect_.width() - indent)) {
        make_room(h);
        if (painter_) {
            painter_->setFont(font);
            painter_->drawText(QPointF(page_rect_.left() + indent, y_ + fm.ascent()), line);
        }
        y_ += h;
    }
}

void PageFlow::title(const QString& text) {
    lines(text, title_);
    gap();
}

void PageFlow::heading(const QString& text) {
    // A heading never stands alone at the foot of a page.
    make_room(line_height(heading_) + 3 * line_height(body_));
    gap();
    lines(text, heading_);
}

void PageFlow::subheading(const QString& text) {
    make_room(line_height(subheading_) + 2 * line_height(body_));
    gap();
    lines(text, subheading_);
}

void PageFlow::text(const QString& text) { lines(text, body_); }

void PageFlow::mono(const QString& text) { lines(text, mono_); }

void PageFlow::rows(const std::vector<std::pair<QString, QString>>& rows) {
    const QFontMetricsF fm(body_, device_);
    const double h = fm.lineSpacing();
    const double name_w = page_rect_.width() / 3;
    const double value_x = page_rect_.left() + name_w + h / 2;
    const double value_w = page_rect_.right() - value_x;
    for (const auto& [name, value] : rows) {
        const auto names = wrap(name, body_, name_w);
        const auto values = wrap(value, body_, value_w);
        const std::size_t n = std::max(names.size(), values.size());
        make_room(n * h);
        for (std::size_t i = 0; i < n; ++i) {
            if (painter_) {
                painter_->setFont(body_);
                const double base = y_ + fm.ascent();
                if (i < names.size())
                    painter_->drawText(QPointF(page_rect_.left(), base), names[i]);
                if (i < values.size()) painter_->drawText(QPointF(value_x, base), values[i]);
            }
            y_ += h;
        }
    }
}

void PageFlow::picture(double height, const std::function<void(QPainter&, const QRectF&)>& draw) {
    height = std::min(height, page_rect_.height());
    make_room(height);
    if (painter_) {
        painter_->save();
        painter_->setFont(body_);
        draw(*painter_, QRectF(page_rect_.left(), y_, page_rect_.width(), height));
        painter_->restore();
    }
    y_ += height;
}

void PageFlow::gap() { y_ += line_height(body_) / 2; }

void PageFlow::page_break() {
    if (y_ == page_rect_.top()) return;
    y_ = page_rect_.bottom() + 1;
    make_room(1);
}

void PageFlow::finish() { footer(); }
