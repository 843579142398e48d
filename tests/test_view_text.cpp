#include <gtest/gtest.h>

#include <QTextBrowser>

#include "ViewText.h"

// A text view shows exactly the text it was last given, whatever it showed before: the
// rewrite of only the changed stretch must join the kept head and tail without a seam.
TEST(ViewText, ShowsExactlyTheNewTextWhateverWasShown) {
    struct Case {
        const char* name;
        QString before;
        QString after;
    };
    const Case cases[] = {
        {"into an empty view", "", "CEI 00:00:01.00\nCEPO 2\n"},
        {"emptied", "CEI 00:00:01.00\nCEPO 2\n", ""},
        {"one digit in the middle", "CWPBN[0] 30\nCWPBS[0] 4.00\n", "CWPBN[0] 31\nCWPBS[0] 4.00\n"},
        {"the last two characters swap", "CWS 35", "CWS 53"},
        {"a line added at the end", "a\nb\n", "a\nb\nc\n"},
        {"a line added at the start", "b\nc\n", "a\nb\nc\n"},
        {"a line taken out", "a\nb\nc\n", "a\nc\n"},
        {"head and tail overlap", "aaa", "aa"},
        {"grows from inside repeats", "abab", "ababab"},
        {"nothing in common", "xyz", "CEPO 4\n"},
        {"line breaks only", "\n\n", "\n"},
        {"the same again", "CEPO 2\n", "CEPO 2\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTextBrowser view;
        view.setPlainText(c.before);
        show_plain_text(&view, c.after);
        EXPECT_EQ(view.toPlainText(), c.after);
        // A second change starts from what the first left behind.
        show_plain_text(&view, c.before);
        EXPECT_EQ(view.toPlainText(), c.before);
    }
}
