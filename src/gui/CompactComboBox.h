#pragma once
// A drop-down list whose closed width comes from its least contents length
// (Qt's AdjustToMinimumContentsLengthWithIcon), not from its items. Qt's own
// setting builds the list's popup (a whole list view) at once; this one
// computes the same size itself, so the popup is built when it first opens.
// A main window holds a few dozen such lists and most are never opened.
// Its size does not follow its items, so unlike a QComboBox it does not
// measure itself again when first shown: that re-measure asks the page to
// lay itself out again after the window's first paint, and the page is
// then painted twice.

#include <QComboBox>

namespace pinforge::gui {

class CompactComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit CompactComboBox(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void showPopup() override;

    // Sized as Qt's AdjustToContents sizes a list whose widest item is
    // `widest` (no room for an icon), whatever items it holds: a list whose
    // items change from chip to chip keeps one size.
    void SizeForItem(const QString& widest);

    // The open list is at least as wide as its widest item and `extra`,
    // measured when it opens.
    void SetPopupWiderThanItems(int extra);

protected:
    void showEvent(QShowEvent* event) override;

private:
    int popupExtraWidth_ = -1;  // negative: the list's own width
    QString widestItem_;        // empty: sized by the least contents length, with an icon
};

}  // namespace pinforge::gui
