// The compact drop-down sizes itself as Qt's AdjustToMinimumContentsLengthWithIcon
// does, without building its popup first: a page laid out with it looks the same.

#include <QComboBox>
#include <QtTest>

#include "gui/CompactComboBox.h"

using pinforge::gui::CompactComboBox;

// Measures CompactComboBox against a plain QComboBox and the font's own metrics rather than fixed
// pixel numbers, so the expected sizes follow the platform's style and font. The _data slot
// supplies rows to one test, which gives both lists the same settings and compares their size
// hints. The other tests cover a width set by one given item and the width of the opened popup.
class TestCompactCombo : public QObject {
    Q_OBJECT
private slots:
    void sizesAsQtsOwnSetting_data();
    void sizesAsQtsOwnSetting();
    void sizedForItsWidestItemAsQtSizesToContents();
    void popupFitsItsWidestItemWhenItOpens();
};

void TestCompactCombo::sizesAsQtsOwnSetting_data() {
    QTest::addColumn<int>("contentsLength");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<bool>("editable");
    QTest::newRow("empty, no length") << 0 << QStringList() << false;
    // The item is far wider than three letters, so a hint that measured the items would differ
    // from Qt's here.
    QTest::newRow("long items, short length") << 3 << QStringList{QStringLiteral("HS: high speed crystal on RA6/RA7")} << false;
    QTest::newRow("one letter") << 1 << QStringList{QStringLiteral("AN0"), QStringLiteral("AN13")} << false;
    QTest::newRow("many letters, editable") << 12 << QStringList{QStringLiteral("x")} << true;
}

void TestCompactCombo::sizesAsQtsOwnSetting() {
    QFETCH(int, contentsLength);
    QFETCH(QStringList, items);
    QFETCH(bool, editable);
    QComboBox qt;
    qt.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    CompactComboBox compact;
    for (QComboBox* combo : {&qt, static_cast<QComboBox*>(&compact)}) {
        combo->setEditable(editable);
        combo->setMinimumContentsLength(contentsLength);
        combo->addItems(items);
    }
    QCOMPARE(compact.sizeHint(), qt.sizeHint());
    QCOMPARE(compact.minimumSizeHint(), qt.minimumSizeHint());
    QFont font = compact.font();
    // Both lists have already been asked for their hints, so a size kept from the old font would
    // show in the comparison below.
    font.setPointSize(font.pointSize() * 2);
    compact.setFont(font);
    qt.setFont(font);
    QCOMPARE(compact.sizeHint(), qt.sizeHint());
}

// The size of a list whose widest item is given holds whatever items it
// holds, and is the size Qt gives a list holding that item.
void TestCompactCombo::sizedForItsWidestItemAsQtSizesToContents() {
    const QString widest = QStringLiteral("3.58 MHz (> max)");
    QComboBox qt;
    qt.setSizeAdjustPolicy(QComboBox::AdjustToContents);
    qt.addItems({QStringLiteral("4 MHz"), widest});
    CompactComboBox compact;
    // Called while the list is still empty: the width has to come from this text, not from the
    // items.
    compact.SizeForItem(widest);
    compact.addItem(QStringLiteral("4 MHz"));
    QCOMPARE(compact.sizeHint(), qt.sizeHint());
    // The longer item goes into the compact list alone, so qt still gives the size for the widest
    // item named above.
    compact.addItem(QStringLiteral("a much longer item than the widest"));
    QCOMPARE(compact.sizeHint(), qt.sizeHint());
}

void TestCompactCombo::popupFitsItsWidestItemWhenItOpens() {
    CompactComboBox combo;
    const QString widest = QStringLiteral("HS: high speed crystal/resonator on RA6/RA7");
    // The widest item stands in the middle, so a width taken from the first or last item would
    // fail.
    combo.addItems({QStringLiteral("A"), widest, QStringLiteral("B")});
    combo.SetPopupWiderThanItems(32);
    combo.show();
    combo.showPopup();
    QCOMPARE(combo.view()->minimumWidth(), combo.fontMetrics().horizontalAdvance(widest) + 32);
    combo.hidePopup();
}

QTEST_MAIN(TestCompactCombo)
#include "tst_compact_combo.moc"
