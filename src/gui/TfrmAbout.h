#pragma once
// The About box: a picture of a chip die bonded to a circuit board, the
// program's name, version, build and licence, and a mail link for comments.

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace pinforge::gui {

class TfrmAbout : public QDialog {
    Q_OBJECT

public:
    // The address behind the mail link.
    static const QString ContactAddress;

    explicit TfrmAbout(QWidget* parent = nullptr);

    // Opens a new message to the contact address in the user's mail program;
    // when none is set up nothing happens.
    void Label5Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* lblLicence = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QPushButton* BitBtn1 = nullptr;
};

}  // namespace pinforge::gui
