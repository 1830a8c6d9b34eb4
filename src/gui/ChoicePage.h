#pragma once
// A page of the main window that holds choices. It raises one signal,
// choicesChanged, whenever a choice of it changes, by the user or from code;
// the window watches that signal alone for the title's mark of unsaved
// changes, the header pane's out-of-date notice and the warnings.

#include <QWidget>

namespace pinforge::gui {

class ChoicePage : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

signals:
    void choicesChanged();

protected:
    // Every choice control below `root` raises choicesChanged when its
    // choice changes: a box or button ticked or unticked, an entry picked
    // or typed in a list, a list item ticked, text typed, a number set. Tab
    // strips choose what is shown, not a choice, and are left out. A control
    // is connected once, however often this runs.
    void WatchChoiceControls(QWidget* root);

    // Raises choicesChanged, or gathers it while a ChangeBatch lives.
    void NoteChoiceChanged();

    // False while the page sets controls that show choices it already holds
    // (the Ports page showing another port's rows): nothing changes then.
    virtual bool ChangesAreChoices() const { return true; }

    // While one lives, the page's changes raise choicesChanged once, when
    // the last one ends, and only if there was one (a list of many items
    // filled in one step).
    class ChangeBatch {
    public:
        explicit ChangeBatch(ChoicePage& page) : page_(page) { ++page_.batchDepth_; }
        ~ChangeBatch();
        ChangeBatch(const ChangeBatch&) = delete;
        ChangeBatch& operator=(const ChangeBatch&) = delete;

    private:
        ChoicePage& page_;
    };

private slots:
    void ControlChanged();

private:
    int batchDepth_ = 0;
    bool changeGathered_ = false;
};

}  // namespace pinforge::gui
