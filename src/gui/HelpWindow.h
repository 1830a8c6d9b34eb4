#pragma once
// The help window (Help > "Pinforge Help", F1): a contents list and the
// pages, bundled as resources (src/gui/help/), one for each page of the main
// window and one each for set-up files and the command-line tools.

#include <QStringList>
#include <QUrl>
#include <QWidget>

class QListWidget;
class QPushButton;
class QTextBrowser;

namespace pinforge::gui {

class HelpWindow : public QWidget {
    Q_OBJECT

public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // The pages' file names, in the order of the contents list.
    static QStringList Pages();
    static QUrl PageUrl(const QString& page);
    // The page that tells of the main window's tab `tabName` (its objectName);
    // the General page for one without its own.
    static QString PageForTab(const QString& tabName);

    // Shows `page`, raises the window and marks the page in the contents.
    void ShowPage(const QString& page);

private:
    void MarkInContents(const QUrl& url);

    QListWidget* lstHelpContents = nullptr;
    QTextBrowser* txtHelp = nullptr;
    QPushButton* btnHelpBack = nullptr;
    QPushButton* btnHelpClose = nullptr;
};

}  // namespace pinforge::gui
