#include "gui/ConfigTab.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QVBoxLayout>

#include "core/choices/config_warnings.h"
#include "core/header/header_generator.h"
#include "gui/CompactComboBox.h"
#include "gui/WarningLabel.h"
#include "gui/WidgetHelpers.h"

namespace pinforge::gui {

namespace {

QString ObjectName(const char* prefix, const std::string& name) { return QLatin1String(prefix) + Latin1(name); }

// A drop-down whose open list shows each option with its description and
// whose closed box shows the chosen option's name only, so that it never
// cuts a description off; the row's description column shows it whole.
class OptionComboBox : public CompactComboBox {
public:
    using CompactComboBox::CompactComboBox;

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        painter.setPen(palette().color(QPalette::Text));
        QStyleOptionComboBox option;
        initStyleOption(&option);
        option.currentText = currentData().toString();
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    }
};

QString ItemText(const pinforge::ConfigOption& option) {
    return option.description.empty() ? Latin1(option.name) : Latin1(option.name + ": " + option.description);
}

// A setting's drop-down of its options, at the option `choice`.
OptionComboBox* SettingCombo(const pinforge::ConfigSetting& setting, int choice, QWidget* parent) {
    auto* combo = new OptionComboBox(parent);
    combo->setObjectName(ObjectName("cmbConfig_", setting.name));
    int longestName = 0;
    for (const auto& option : setting.options) {
        combo->addItem(ItemText(option), Latin1(option.name));
        longestName = std::max(longestName, static_cast<int>(option.name.size()));
    }
    // As wide as the longest option name (in the font's widest
    // letters) and no wider: the closed box shows names only.
    combo->setMinimumContentsLength(std::max(3, longestName));
    // The closed list shows the start of the item; its open list is
    // as wide as the longest item, so every description can be read
    // (measured when it opens: shaping every description costs more
    // than building the row).
    combo->SetPopupWiderThanItems(32);
    combo->setCurrentIndex(choice);
    combo->setAccessibleName(Latin1(setting.name));
    if (!setting.description.empty()) combo->setAccessibleDescription(Latin1(setting.description));
    combo->setToolTip(QStringLiteral("The option of %1 written in the #CONFIG block (with Write Configuration "
                                     "ticked)%2")
                          .arg(Latin1(setting.name),
                               setting.description.empty() ? QString() : ": " + Latin1(setting.description)));
    return combo;
}

}  // namespace

ConfigTab::ConfigTab(QWidget* parent) : LazyPage(parent) { setObjectName(QStringLiteral("tabConfig")); }

void ConfigTab::Build() {
    chkWriteConfiguration = new QCheckBox(QStringLiteral("Write Configuration"), this);
    chkWriteConfiguration->setObjectName(QStringLiteral("chkWriteConfiguration"));
    chkWriteConfiguration->setToolTip(
        QStringLiteral("Begin the header with a #CONFIG block that sets every configuration setting below"));
    btnResetToErased = new QPushButton(QStringLiteral("Reset to Erased"), this);
    btnResetToErased->setObjectName(QStringLiteral("btnResetToErased"));
    btnResetToErased->setToolTip(QStringLiteral("Every setting back to what an erased (unprogrammed) chip holds"));

    lblConfigNone = new QLabel(this);
    lblConfigNone->setObjectName(QStringLiteral("lblConfigNone"));
    lblConfigNone->setWordWrap(true);
    lblConfigNone->hide();

    pnlConfigRows = new QWidget;
    pnlConfigRows->setObjectName(QStringLiteral("pnlConfigRows"));
    rowsLayout = new QGridLayout(pnlConfigRows);
    rowsLayout->setContentsMargins(4, 4, 4, 4);
    rowsLayout->setHorizontalSpacing(8);
    rowsLayout->setVerticalSpacing(4);
    rowsLayout->setColumnStretch(2, 1);
    scrConfig = new QScrollArea(this);
    scrConfig->setObjectName(QStringLiteral("scrConfig"));
    scrConfig->setWidgetResizable(true);
    scrConfig->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrConfig->setWidget(pnlConfigRows);
    // The rows take the keyboard focus, not the scroll area around them.
    scrConfig->setFocusPolicy(Qt::NoFocus);

    lblConfigWarnings = WarningLabel("lblConfigWarnings", this);

    auto* top = new QHBoxLayout;
    top->addWidget(chkWriteConfiguration);
    top->addStretch(1);
    top->addWidget(btnResetToErased);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(top);
    // Alone on the page when the chip has no words: at its top.
    lblConfigNone->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    lblConfigNone->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    layout->addWidget(lblConfigNone, 1);
    layout->addWidget(scrConfig, 1);
    layout->addWidget(lblConfigWarnings);

    connect(btnResetToErased, &QPushButton::clicked, this, [this] { btnResetToErasedClick(); });
    connect(chkWriteConfiguration, &QCheckBox::toggled, this, [this](bool ticked) { m_write = ticked; });
    ShowChip();
    ShowWarnings();
}

void ConfigTab::ClearRows() {
    // Deleted now, not later: a row of the last chip must not be found by
    // its name, nor pick an option for this chip's settings.
    while (QLayoutItem* item = rowsLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_wordLabels.clear();
    m_combos.clear();
    m_descriptions.clear();
}

void ConfigTab::SetChip(const pinforge::ConfigLookup& lookup) {
    m_config = lookup.config;
    m_choices = pinforge::ErasedChoices(m_config);
    m_write = false;
    m_lookupError = lookup.error;
    m_warnings.clear();
    if (!IsBuilt()) return;
    ShowChip();
    ShowWarnings();
}

// The rows of the chip's words and settings at their choices.
void ConfigTab::ShowChip() {
    ClearRows();
    chkWriteConfiguration->setChecked(m_write);

    const bool none = m_config.empty();
    chkWriteConfiguration->setEnabled(!none);
    btnResetToErased->setEnabled(!none);
    scrConfig->setVisible(!none);
    lblConfigNone->setVisible(none);
    if (m_lookupError)
        lblConfigNone->setText(QStringLiteral("The configuration words could not be read: ") + Latin1(*m_lookupError));
    else if (none)
        lblConfigNone->setText(QStringLiteral("Pinforge has no configuration words for this chip: its include "
                                              "file gives none that Pinforge can read. Set them in the "
                                              "programmer or by hand."));
    else
        lblConfigNone->clear();  // hidden: no text of an earlier chip kept behind it
    if (none) return;

    m_combos.assign(m_config.settings.size(), nullptr);
    m_descriptions.assign(m_config.settings.size(), nullptr);
    int row = 0;
    QWidget* previous = btnResetToErased;
    for (std::size_t w = 0; w < m_config.words.size(); ++w) {
        const pinforge::ConfigWord& word = m_config.words[w];
        auto* wordLabel = new QLabel(pnlConfigRows);
        wordLabel->setObjectName(ObjectName("lblConfigWord_", word.name));
        QFont bold = wordLabel->font();
        bold.setBold(true);
        wordLabel->setFont(bold);
        if (row > 0) rowsLayout->setRowMinimumHeight(row++, 6);
        rowsLayout->addWidget(wordLabel, row++, 0, 1, 3);
        m_wordLabels.push_back(wordLabel);

        for (std::size_t s = 0; s < m_config.settings.size(); ++s) {
            const pinforge::ConfigSetting& setting = m_config.settings[s];
            if (setting.word != word.name) continue;
            auto* name = new QLabel(Latin1(setting.name), pnlConfigRows);
            name->setObjectName(ObjectName("lblConfigSetting_", setting.name));
            if (!setting.description.empty()) name->setToolTip(Latin1(setting.description));
            OptionComboBox* combo = SettingCombo(setting, m_choices[s], pnlConfigRows);
            name->setBuddy(combo);
            auto* description = new QLabel(pnlConfigRows);
            description->setObjectName(ObjectName("lblConfigDescription_", setting.name));
            description->setWordWrap(true);
            description->setTextFormat(Qt::PlainText);
            rowsLayout->addWidget(name, row, 0);
            rowsLayout->addWidget(combo, row, 1);
            rowsLayout->addWidget(description, row, 2);
            ++row;
            setTabOrder(previous, combo);
            previous = combo;
            m_combos[s] = combo;
            m_descriptions[s] = description;
            const int index = static_cast<int>(s);
            // `activated`: only the user's pick changes a choice.
            connect(combo, &QComboBox::activated, this, [this, index](int option) { OptionPicked(index, option); });
        }
    }
    rowsLayout->setRowStretch(row, 1);
    UpdateWordValues();
}

void ConfigTab::OptionPicked(int setting, int option) {
    if (setting < 0 || static_cast<std::size_t>(setting) >= m_choices.size()) return;
    m_choices[static_cast<std::size_t>(setting)] = option;
    UpdateWordValues();
    emit rowsChanged();
    NoteChoiceChanged();
}

void ConfigTab::btnResetToErasedClick() {
    m_choices = pinforge::ErasedChoices(m_config);
    for (std::size_t s = 0; s < m_combos.size(); ++s)
        if (m_combos[s]) m_combos[s]->setCurrentIndex(m_choices[s]);
    UpdateWordValues();
    emit rowsChanged();
    NoteChoiceChanged();
}

// The rows' choices are this page's own members, told of by OptionPicked and
// the reset: "Write Configuration" is the one control to watch.
void ConfigTab::WatchBuiltControls() {
    connect(chkWriteConfiguration, &QCheckBox::toggled, this, [this] { NoteChoiceChanged(); });
}

void ConfigTab::UpdateWordValues() {
    const std::vector<std::uint32_t> values = pinforge::WordValues(m_config, m_choices);
    for (std::size_t w = 0; w < m_wordLabels.size(); ++w) {
        const pinforge::ConfigWord& word = m_config.words[w];
        const QString address = QString::number(word.address, 16).toUpper();
        m_wordLabels[w]->setText(Latin1(word.name) + QStringLiteral(" (0x") + address + QStringLiteral(") = 0x") +
                                 Latin1(pinforge::WordHex(word, values[w])));
    }
    for (std::size_t s = 0; s < m_descriptions.size(); ++s) {
        if (!m_descriptions[s]) continue;
        const auto& option = m_config.settings[s].options[static_cast<std::size_t>(m_choices[s])];
        m_descriptions[s]->setText(Latin1(option.description));
    }
}

void ConfigTab::UpdateWarnings(std::optional<double> oscMHz, const pinforge::ChipProfile& profile,
                               const pinforge::PortStore& ports, const std::vector<std::string>& moreWarnings) {
    m_warnings = pinforge::ConfigWarnings(m_config, m_choices, oscMHz, profile, ports);
    m_warnings.insert(m_warnings.end(), moreWarnings.begin(), moreWarnings.end());
    if (IsBuilt()) ShowWarnings();
}

void ConfigTab::ShowWarnings() {
    QStringList lines;
    for (const auto& line : m_warnings) lines << Latin1(line);
    lblConfigWarnings->setText(lines.join(QLatin1Char('\n')));
    lblConfigWarnings->setVisible(!lines.isEmpty());
}

void ConfigTab::WriteOptions(const pinforge::HeaderOptions& options) {
    const bool write = options.writeConfiguration && !m_config.empty();
    if (options.configuration == m_config && options.configChoices.size() == m_choices.size())
        m_choices = options.configChoices;
    m_write = write;
    if (!IsBuilt()) return;
    chkWriteConfiguration->setChecked(write);
    for (std::size_t s = 0; s < m_combos.size(); ++s)
        if (m_combos[s]) m_combos[s]->setCurrentIndex(m_choices[s]);
    UpdateWordValues();
}

void ConfigTab::ReadOptions(pinforge::HeaderOptions& options) const {
    options.writeConfiguration = m_write;
    options.configuration = m_config;
    options.configChoices = m_choices;
}

}  // namespace pinforge::gui
