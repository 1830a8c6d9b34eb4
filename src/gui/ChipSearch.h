#pragma once
// The search field beside the chip list: typing any part of a chip's name
// narrows a list of the matching chips under the field; Enter or a click
// picks one, as picking it in the chip list would.

#include <QLineEdit>
#include <QStringList>
#include <functional>

class QAbstractItemView;
class QCompleter;
class QStringListModel;

namespace pinforge::gui {

class ChipSearch : public QLineEdit {
    Q_OBJECT
public:
    // `pick` gets the chosen chip's name.
    ChipSearch(std::function<void(const QString&)> pick, QWidget* parent = nullptr);

    void SetChips(const QStringList& chips);
    // The chips the list under the field offers for the text typed so far.
    QStringList Matches() const;
    // The list under the field.
    QAbstractItemView* List() const;

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    QCompleter* Completer() const;
    void Narrow(const QString& typed);
    void PickFirst();
    void Pick(const QString& chip);

    std::function<void(const QString&)> pick_;
    QStringList chips_;
    QStringListModel* model_ = nullptr;
    mutable QCompleter* completer_ = nullptr;  // built on first use: see Completer()
};

}  // namespace pinforge::gui
