#pragma once

#include <string>

class MainWindow;

// Rules the window keeps after any user action. Returns a description of the first rule
// broken, or an empty text when all hold:
// - no label, summary or command line shows "nan" or "inf";
// - no energy, battery count, data amount or range is negative (or missing);
// - the CEPO line lists the tabs' codes in tab order;
// - the tabs' command lines follow the deployment-wide lines, every line carries the index
//   of its tab, the tabs in order, each from CWPON to CED;
// - all tabs ping the same way (burst or standard);
// - the panel's totals equal the sums of the tabs' figures to the labels' decimals;
// - the widgets hold the document's plan, and every label, summary, warning, accuracy
//   tooltip and the command file are the texts of evaluate_plan of that plan, and every
//   profile drawn and every tab's trade-off inputs are that plan's;
// - no laid-out widget is smaller than its minimum size.
std::string broken_invariant(const MainWindow& window);

// Only the last rule: laid-out widgets at least their minimum size hint.
std::string squeezed_widgets(const MainWindow& window);
