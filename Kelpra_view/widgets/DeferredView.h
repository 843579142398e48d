#pragma once

#include <QWidget>

// A view whose content is costly to compute: it is computed only while the view is shown,
// once the change that made it stale has been handled (from the event loop), and it follows
// the window's light or dark theme.
class DeferredView : public QWidget {
    Q_OBJECT

public:
    explicit DeferredView(QWidget* parent = nullptr);

    // True while what is drawn belongs to older inputs (false before the first inputs).
    bool stale() const { return stale_; }

protected:
    // What the view shows has changed; it is computed again once shown and the loop runs.
    void mark_stale();
    // Computes and draws the content; called only while shown.
    virtual void refresh() = 0;
    // The palette or style changed (also before the first refresh).
    virtual void follow_theme() = 0;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void schedule();

    bool stale_ = false;
    bool scheduled_ = false;
};
