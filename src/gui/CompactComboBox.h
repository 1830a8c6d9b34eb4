#pragma once
// A drop-down list whose closed width comes from its least contents length
// (Qt's AdjustToMinimumContentsLengthWithIcon), not from its items. Qt's own
// setting builds the list's popup (a whole list view) at once; this one
// computes the same size itself, so the popup is built when it first opens.
// A main window holds a few dozen such lists and most are never opened.

#include <QComboBox>

namespace pinforge::gui {

class CompactComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit CompactComboBox(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void showPopup() override;

    // The open list is at least as wide as its widest item and `extra`,
    // measured when it opens.
    void SetPopupWiderThanItems(int extra);

private:
    int popupExtraWidth_ = -1;  // negative: the list's own width
};

}  // namespace pinforge::gui
