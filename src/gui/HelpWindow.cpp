#include "gui/HelpWindow.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <utility>

#include "gui/Resources.h"

namespace pinforge::gui {

namespace {

// Each page with its line in the contents list.
const std::pair<const char*, const char*> kPages[] = {
    {"general.html", "General page"},
    {"ports.html", "Ports page"},
    {"adc.html", "ADC page"},
    {"comparator.html", "Comparator page"},
    {"config.html", "Config page"},
    {"serial.html", "Serial pages (USART, USART1, USART2)"},
    {"setup-files.html", "Set-up files"},
    {"command-line.html", "Command-line tools"},
};

const std::pair<const char*, const char*> kTabPages[] = {
    {"tabGeneral", "general.html"}, {"tabPorts", "ports.html"},   {"tabADC", "adc.html"},
    {"tabComparator", "comparator.html"}, {"tabConfig", "config.html"}, {"tabUsart", "serial.html"},
    {"tabUsart1", "serial.html"},   {"tabUSART2", "serial.html"},
};

}  // namespace

QStringList HelpWindow::Pages() {
    QStringList pages;
    for (const auto& page : kPages) pages << QString::fromLatin1(page.first);
    return pages;
}

QUrl HelpWindow::PageUrl(const QString& page) { return QUrl(QStringLiteral("qrc:/help/") + page); }

QString HelpWindow::PageForTab(const QString& tabName) {
    for (const auto& [tab, page] : kTabPages)
        if (tabName == QLatin1String(tab)) return QString::fromLatin1(page);
    return QString::fromLatin1(kPages[0].first);
}

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    LoadResources();
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("Pinforge Help"));

    lstHelpContents = new QListWidget(this);
    lstHelpContents->setObjectName(QStringLiteral("lstHelpContents"));
    lstHelpContents->setAccessibleName(QStringLiteral("Contents"));
    int widest = 0;
    for (const auto& [page, title] : kPages) {
        auto* item = new QListWidgetItem(QString::fromLatin1(title), lstHelpContents);
        item->setData(Qt::UserRole, QString::fromLatin1(page));
        widest = std::max(widest, lstHelpContents->fontMetrics().horizontalAdvance(item->text()));
    }
    lstHelpContents->setFixedWidth(widest + lstHelpContents->fontMetrics().averageCharWidth() * 4);

    txtHelp = new QTextBrowser(this);
    txtHelp->setObjectName(QStringLiteral("txtHelp"));
    txtHelp->setAccessibleName(QStringLiteral("Help page"));
    txtHelp->setOpenExternalLinks(true);

    btnHelpBack = new QPushButton(QStringLiteral("&Back"), this);
    btnHelpBack->setObjectName(QStringLiteral("btnHelpBack"));
    btnHelpBack->setEnabled(false);
    btnHelpClose = new QPushButton(QStringLiteral("&Close"), this);
    btnHelpClose->setObjectName(QStringLiteral("btnHelpClose"));

    connect(lstHelpContents, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { txtHelp->setSource(PageUrl(item->data(Qt::UserRole).toString())); });
    connect(lstHelpContents, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { txtHelp->setSource(PageUrl(item->data(Qt::UserRole).toString())); });
    connect(txtHelp, &QTextBrowser::sourceChanged, this, &HelpWindow::MarkInContents);
    connect(txtHelp, &QTextBrowser::backwardAvailable, btnHelpBack, &QPushButton::setEnabled);
    connect(btnHelpBack, &QPushButton::clicked, txtHelp, &QTextBrowser::backward);
    connect(btnHelpClose, &QPushButton::clicked, this, &QWidget::close);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    auto* panes = new QHBoxLayout;
    panes->addWidget(lstHelpContents);
    panes->addWidget(txtHelp, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnHelpBack);
    buttons->addStretch();
    buttons->addWidget(btnHelpClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(panes, 1);
    layout->addLayout(buttons);

    const QFontMetrics metrics(font());
    resize(lstHelpContents->width() + metrics.averageCharWidth() * 80, metrics.height() * 36);
}

void HelpWindow::ShowPage(const QString& page) {
    const QUrl url = PageUrl(page);
    if (txtHelp->source() != url) txtHelp->setSource(url);
    show();
    raise();
    activateWindow();
}

void HelpWindow::MarkInContents(const QUrl& url) {
    const QString page = url.fileName();
    for (int i = 0; i < lstHelpContents->count(); ++i) {
        QListWidgetItem* item = lstHelpContents->item(i);
        if (item->data(Qt::UserRole).toString() == page) {
            const QSignalBlocker quiet(lstHelpContents);
            lstHelpContents->setCurrentItem(item);
            return;
        }
    }
}

}  // namespace pinforge::gui
