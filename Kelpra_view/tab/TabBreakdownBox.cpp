/*
 * Shows two breakdowns in a group box that opens and closes by its check mark. The constructor
 * fetches the translated names once, and show_breakdowns() pairs them by position with the amounts
 * it is given. Copies of the last breakdowns and format decide which of the two views is filled
 * again.
 */
#include "TabBreakdownBox.h"

#include <QVBoxLayout>

#include "ADCP/NumberText.h"
#include "BreakdownView.h"
#include "ViewText.h"

using kelpra::data_set_names;
using kelpra::EnsembleBreakdown;
using kelpra::number_text;
using kelpra::power_term_names;
using kelpra::power_terms_wh;
using kelpra::PowerBreakdown;

TabBreakdownBox::TabBreakdownBox(QWidget* parent)
    : QGroupBox(tr("Where the Energy and Data Go"), parent),
      energy_(new BreakdownView(tr("Energy by term"), this)),
      data_(new BreakdownView(tr("Bytes per ensemble by data set"), this)) {
    setObjectName("breakdownGroupBox");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(9, 3, 9, 3);
    layout->setSpacing(4);
    layout->addWidget(energy_);
    layout->addWidget(data_);
    // With a Maximum height the box takes no more than its size hint, so closing it gives the room
    // back to the layout.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    // Closed, the box is only its title.
    setCheckable(true);
    // A group box becomes checked when it is made checkable, so it has to be closed explicitly.
    setChecked(false);
    const auto follow = [this](bool open) {
        energy_->setVisible(open);
        data_->setVisible(open);
    };
    // The toggled signal is connected only afterwards, so the first hiding is done by hand.
    follow(false);
    connect(this, &QGroupBox::toggled, this, follow);
    for (const std::string_view name : power_term_names()) {
        term_names_.push_back(tr(std::string(name).c_str()));
    }
    for (const std::string_view name : data_set_names()) {
        data_set_names_.push_back(tr(std::string(name).c_str()));
    }
}

void TabBreakdownBox::show_breakdowns(const PowerBreakdown& power,
                                      const EnsembleBreakdown& ensemble,
                                      const std::string& format) {
    // Building the parts' texts costs more than comparing what they are made of, and most
    // recalculations leave most tabs' breakdowns, or one of them, as they were.
    if (!shown_ || !(power == power_)) {
        std::vector<BreakdownView::Part> energy;
        const auto wh = power_terms_wh(power);
        // The names are looked up by index: power_term_names() must list the terms in the order of
        // power_terms_wh(), with no fewer entries. The same holds for data_set_names() and
        // data_set_bytes below.
        for (std::size_t i = 0; i < wh.size(); ++i) {
            energy.push_back({term_names_[i], wh[i], qs(number_text(wh[i], 1) + " Wh")});
        }
        energy_->set_parts(energy);
        power_ = power;
    }
    // The format is compared as well because it chooses the name of the last part, which can
    // change while the bytes stay equal.
    if (!shown_ || !(ensemble == ensemble_) || format != format_) {
        std::vector<BreakdownView::Part> data;
        // Whole bytes.
        const auto bytes_text = [](double b) { return QString::number(b, 'f', 0) + " B"; };
        for (std::size_t i = 0; i < ensemble.data_set_bytes.size(); ++i) {
            const double b = ensemble.data_set_bytes[i];
            data.push_back({data_set_names_[i], b, bytes_text(b)});
        }
        data.push_back({format == "CVB" ? tr("Checksum and wrapper") : tr("PD0 ensemble, fixed"),
                        ensemble.format_bytes, bytes_text(ensemble.format_bytes)});
        data_->set_parts(data);
        ensemble_ = ensemble;
        format_ = format;
    }
    // Until this is set both views are filled regardless of the comparison, since a first
    // breakdown may equal the default-constructed copies.
    shown_ = true;
}
