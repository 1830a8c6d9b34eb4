#pragma once
// pinforge --check-start: the window starts as always (opening the set-up
// file given), paints once, says which chip database and settings file it
// uses and what its title shows, and closes as the user's Exit would (so the settings file is written where it belongs). For checking
// an installed program, on any platform plug-in (offscreen included).

#include <QObject>

namespace pinforge::gui {

class TfrmMain;

class CloseAfterFirstPaint : public QObject {
public:
    explicit CloseAfterFirstPaint(TfrmMain& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TfrmMain& window_;
    bool closing_ = false;
};

}  // namespace pinforge::gui
