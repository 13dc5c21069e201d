/*
 * Edits the judging profiles on a working copy. The list on the left picks a profile, whose name,
 * source and lower and upper limits for each signal kind and quantity are shown beside it; below,
 * the user picks the default profile and one for each measurement folder. TakeProfile reads the
 * shown profile back whenever the selection moves, a profile is added or copied, or OK is pressed,
 * and a bad entry keeps the selection where it is. Combo boxes hold a profile's place in
 * m_profiles as their data, with -1 for the default, and FillProfileNames rebuilds them after each
 * change. Only accept writes the copy back, naming the chosen profiles.
 */
#include "app/dialogs/LimitsDialog.h"

#include "judging/Judge.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <set>

namespace viewer::dialogs {

namespace {

// The rows of the limits table: every value of every kind of signal.
struct LimitRow {
    judging::SignalKind kind;
    judging::Quantity quantity;
};

// The rows are grouped by kind: all quantities of the first kind, then all of the next. Row k of
// the table always stands for element k of this list.
std::vector<LimitRow> LimitRows()
{
    std::vector<LimitRow> rows;
    for (const judging::SignalKind kind : judging::kSignalKinds)
        for (const judging::Quantity quantity : judging::kQuantities)
            rows.push_back({kind, quantity});
    return rows;
}

QString RowName(const LimitRow& row)
{
    // The kind's name and the quantity's name, followed by the unit in brackets only when the
    // quantity has one.
    QString name = QString::fromUtf8(judging::SignalKindName(row.kind)) + " " + judging::QuantityName(row.quantity);
    if (const std::string unit = judging::QuantityUnit(row.quantity); !unit.empty())
        name += " (" + QString::fromStdString(unit) + ")";
    return name;
}

QString LimitText(judging::Quantity quantity, const std::optional<double>& limit)
{
    // An unset limit shows as an empty cell, which TakeProfile reads back as unset.
    return limit ? QString::fromStdString(judging::LimitNumberText(quantity, *limit)) : QString();
}

// The folder table's choice of "the default" for a folder.
const int kDefaultChoice = -1;

} // namespace

LimitsDialog::LimitsDialog(const judging::ProfileChoice& choice, const std::vector<std::string>& folders,
                           QWidget* parent)
    : QDialog(parent), m_profiles(choice.profiles), m_folders(folders), m_choice(choice)
{
    setObjectName("m_limitsDialog");
    setWindowTitle(QStringLiteral("判定基準"));
    auto* layout = new QVBoxLayout(this);

    auto* profiles = new QHBoxLayout;
    m_profileList = new QListWidget(this);
    m_profileList->setObjectName("m_profileList");
    m_profileList->setMaximumWidth(160);
    profiles->addWidget(m_profileList);
    auto* buttons = new QVBoxLayout;
    // Each button runs a member function through a pointer to member, so the three share one loop.
    const std::pair<const char*, void (LimitsDialog::*)()> actions[] = {
        {"コピーして追加(&C)", &LimitsDialog::CopyProfile},
        {"新規(&N)", &LimitsDialog::AddProfile},
        {"削除(&D)", &LimitsDialog::RemoveProfile}};
    for (const auto& [text, action] : actions) {
        auto* button = new QPushButton(QString::fromUtf8(text), this);
        connect(button, &QPushButton::clicked, this, action);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    profiles->addLayout(buttons);
    auto* edit = new QFormLayout;
    m_name = new QLineEdit(this);
    m_name->setObjectName("m_profileName");
    m_source = new QLineEdit(this);
    m_source->setObjectName("m_profileSource");
    edit->addRow(QStringLiteral("名前(&M)"), m_name);
    edit->addRow(QStringLiteral("出典(&S)"), m_source);
    // LimitRows() is built anew at each use; its order never changes, so the table rows keep
    // matching it.
    m_limits = new QTableWidget(static_cast<int>(LimitRows().size()), 2, this);
    m_limits->setObjectName("m_limitsTable");
    m_limits->setHorizontalHeaderLabels({QStringLiteral("下限"), QStringLiteral("上限")});
    QStringList rowNames;
    for (const LimitRow& row : LimitRows())
        rowNames << RowName(row);
    m_limits->setVerticalHeaderLabels(rowNames);
    m_limits->setMinimumHeight(260);
    edit->addRow(m_limits);
    profiles->addLayout(edit, 1);
    layout->addLayout(profiles);

    auto* chosen = new QFormLayout;
    m_default = new QComboBox(this);
    m_default->setObjectName("m_defaultProfile");
    chosen->addRow(QStringLiteral("既定の判定基準(&P)"), m_default);
    m_folderTable = new QTableWidget(static_cast<int>(m_folders.size()), 1, this);
    m_folderTable->setObjectName("m_folderTable");
    m_folderTable->setHorizontalHeaderLabels({QStringLiteral("判定基準")});
    m_folderTable->horizontalHeader()->setStretchLastSection(true);
    QStringList folderNames;
    for (const std::string& folder : m_folders)
        folderNames << QFile::decodeName(QByteArray::fromStdString(folder));
    m_folderTable->setVerticalHeaderLabels(folderNames);
    for (int row = 0; row < m_folderTable->rowCount(); ++row)
        m_folderTable->setCellWidget(row, 0, new QComboBox(m_folderTable));
    chosen->addRow(QStringLiteral("測定フォルダごとの判定基準(&F)"), m_folderTable);
    layout->addLayout(chosen);

    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(box, &QDialogButtonBox::accepted, this, &LimitsDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &LimitsDialog::reject);
    layout->addWidget(box);

    FillProfileNames();
    const judging::Profile* fallback = judging::FindProfile(m_profiles, m_choice.defaultProfile);
    // The default combo has no (既定) entry, so its index equals its data; a default name that
    // matches no profile selects the first one.
    m_default->setCurrentIndex(fallback ? static_cast<int>(fallback - m_profiles.data()) : 0);
    for (int row = 0; row < m_folderTable->rowCount(); ++row) {
        auto* combo = static_cast<QComboBox*>(m_folderTable->cellWidget(row, 0));
        // A folder with no entry of its own, or with an entry naming no existing profile, selects
        // (既定).
        const auto own = m_choice.folderProfiles.find(m_folders[static_cast<std::size_t>(row)]);
        const judging::Profile* profile =
            own == m_choice.folderProfiles.end() ? nullptr : judging::FindProfile(m_profiles, own->second);
        combo->setCurrentIndex(combo->findData(profile ? static_cast<int>(profile - m_profiles.data()) : kDefaultChoice));
    }
    connect(m_profileList, &QListWidget::currentRowChanged, this, [this](int row) {
        // Also ignores the row that is set back below, and rows set while signals are blocked.
        if (row == m_shown)
            return;
        // When the shown profile cannot be read, the list is put back on it with its signals
        // blocked, so this handler does not run again.
        if (!TakeProfile()) {
            const QSignalBlocker block(m_profileList);
            m_profileList->setCurrentRow(m_shown);
            return;
        }
        ShowProfile(row);
    });
    // ShowProfile is also called directly, so the fields are set even when the row did not change;
    // with no profiles they are cleared and greyed.
    m_profileList->setCurrentRow(m_profiles.empty() ? -1 : 0);
    ShowProfile(m_profileList->currentRow());
}

// The names in the list and every choice of a profile, each choice kept on
// the profile it chose (by its place) or, for one removed, on the default.
void LimitsDialog::FillProfileNames()
{
    // Blocked so that clearing and refilling the list never runs the row handler on a half-built
    // list.
    const QSignalBlocker block(m_profileList);
    const int current = m_profileList->currentRow();
    m_profileList->clear();
    for (const judging::Profile& profile : m_profiles)
        m_profileList->addItem(QString::fromStdString(profile.name));
    // The row is kept, pulled back when the list got shorter: with three profiles and row 2
    // selected, removing one leaves row 1.
    m_profileList->setCurrentRow(std::min(current, static_cast<int>(m_profiles.size()) - 1));
    auto refill = [this](QComboBox* combo, bool withDefault) {
        // A combo with no data yet, as on the first fill, counts as the default.
        const int chosen = combo->currentData().isValid() ? combo->currentData().toInt() : kDefaultChoice;
        combo->clear();
        if (withDefault)
            combo->addItem(QStringLiteral("（既定）"), kDefaultChoice);
        for (std::size_t k = 0; k < m_profiles.size(); ++k)
            combo->addItem(QString::fromStdString(m_profiles[k].name), static_cast<int>(k));
        // Choices are kept by place. A place beyond the shortened list falls back to (既定): with
        // three profiles, a combo on place 2 falls back when one is removed. The default combo has
        // no such entry, so findData gives -1 and max picks the first profile.
        const int at = combo->findData(chosen < static_cast<int>(m_profiles.size()) ? chosen : kDefaultChoice);
        combo->setCurrentIndex(std::max(at, 0));
    };
    refill(m_default, false);
    for (int row = 0; row < m_folderTable->rowCount(); ++row)
        refill(static_cast<QComboBox*>(m_folderTable->cellWidget(row, 0)), true);
}

void LimitsDialog::ShowProfile(int row)
{
    m_shown = row;
    // A row outside the list (-1 when the list is empty) shows the greyed, empty fields of a
    // default Profile.
    const bool any = row >= 0 && row < static_cast<int>(m_profiles.size());
    m_name->setEnabled(any);
    m_source->setEnabled(any);
    m_limits->setEnabled(any);
    const judging::Profile profile = any ? m_profiles[static_cast<std::size_t>(row)] : judging::Profile{};
    m_name->setText(QString::fromStdString(profile.name));
    m_source->setText(QString::fromStdString(profile.source));
    const std::vector<LimitRow> rows = LimitRows();
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const judging::Range& range = profile.RangeOf(rows[k].kind, rows[k].quantity);
        // setItem deletes the item it replaces; the table owns the new one.
        m_limits->setItem(static_cast<int>(k), 0, new QTableWidgetItem(LimitText(rows[k].quantity, range.lower)));
        m_limits->setItem(static_cast<int>(k), 1, new QTableWidgetItem(LimitText(rows[k].quantity, range.upper)));
    }
}

bool LimitsDialog::TakeProfile()
{
    // With nothing shown there is nothing to read, which counts as success so that the caller goes
    // on.
    if (m_shown < 0 || m_shown >= static_cast<int>(m_profiles.size()))
        return true;
    // Works on a copy, so a refused entry leaves the stored profile as it was, with no part of a
    // half-read table kept.
    judging::Profile profile = m_profiles[static_cast<std::size_t>(m_shown)];
    profile.name = m_name->text().trimmed().toStdString();
    profile.source = m_source->text().trimmed().toStdString();
    const std::vector<LimitRow> rows = LimitRows();
    for (std::size_t k = 0; k < rows.size(); ++k) {
        judging::Range range;
        for (int column = 0; column < 2; ++column) {
            const QTableWidgetItem* item = m_limits->item(static_cast<int>(k), column);
            // A missing item, or one holding only blanks, reads as an unset limit.
            const QString text = item ? item->text().trimmed() : QString();
            if (text.isEmpty())
                continue;
            bool number = false;
            const double value = text.toDouble(&number);
            const bool ber = rows[k].quantity == judging::Quantity::Ber;
            // The BER must lie between 0 and 1 inclusive, so 1.5 or -0.1 is refused; other
            // quantities take any number.
            if (!number || (ber && (value < 0 || value > 1))) {
                QMessageBox::warning(this, windowTitle(),
                                     QStringLiteral("%1 の%2「%3」は%4ではありません。")
                                         .arg(RowName(rows[k]), column == 0 ? "下限" : "上限", text,
                                              ber ? "0 から 1 までの数値" : "数値"));
                return false;
            }
            (column == 0 ? range.lower : range.upper) = value;
        }
        // Equal bounds pass; only a lower bound above the upper one, such as 5 and 3, is refused.
        if (range.lower && range.upper && *range.lower > *range.upper) {
            QMessageBox::warning(this, windowTitle(),
                                 QStringLiteral("%1 の下限が上限を超えています。").arg(RowName(rows[k])));
            return false;
        }
        profile.RangeOf(rows[k].kind, rows[k].quantity) = range;
    }
    m_profiles[static_cast<std::size_t>(m_shown)] = std::move(profile);
    // Names may have changed, so the list and every combo box are refilled.
    FillProfileNames();
    return true;
}

void LimitsDialog::CopyProfile()
{
    // Reads the shown profile first, so the copy carries the edits on screen.
    if (!TakeProfile() || m_shown < 0)
        return;
    judging::Profile copy = m_profiles[static_cast<std::size_t>(m_shown)];
    // The copy's name can still clash with another profile's; CheckNames catches that at OK.
    copy.name += "のコピー";
    m_profiles.push_back(std::move(copy));
    FillProfileNames();
    // Selecting the new row runs the list's handler, which shows the new profile.
    m_profileList->setCurrentRow(static_cast<int>(m_profiles.size()) - 1);
}

void LimitsDialog::AddProfile()
{
    if (!TakeProfile())
        return;
    // A new profile has a name, an empty source and no limits.
    m_profiles.push_back({"新しい判定基準", "", {}});
    FillProfileNames();
    m_profileList->setCurrentRow(static_cast<int>(m_profiles.size()) - 1);
}

void LimitsDialog::RemoveProfile()
{
    // The last remaining profile cannot be removed.
    if (m_shown < 0 || m_profiles.size() <= 1)
        return;
    m_profiles.erase(m_profiles.begin() + m_shown);
    // Cleared so that nothing is read from the fields of the profile just removed; its unsaved
    // edits are dropped with it.
    m_shown = -1;
    FillProfileNames();
    // The list's signals were blocked while it was refilled, so the profile now selected is shown
    // directly.
    ShowProfile(m_profileList->currentRow());
}

// Empty when every profile has a name of its own.
QString LimitsDialog::CheckNames() const
{
    std::set<std::string> names;
    for (const judging::Profile& profile : m_profiles) {
        if (profile.name.empty())
            return QStringLiteral("名前のない判定基準があります。");
        // insert returns false for a name already seen, so a duplicate is reported by its name.
        if (!names.insert(profile.name).second)
            return QStringLiteral("判定基準「%1」が二つあります。").arg(QString::fromStdString(profile.name));
    }
    return {};
}

void LimitsDialog::accept()
{
    // Reads the shown profile first, so its edits count and a bad entry keeps the dialog open.
    if (!TakeProfile())
        return;
    if (const QString problem = CheckNames(); !problem.isEmpty()) {
        QMessageBox::warning(this, windowTitle(), problem);
        return;
    }
    m_choice.profiles = m_profiles;
    // When the choice is out of range, the previous default name stays.
    const int chosenDefault = m_default->currentData().toInt();
    if (chosenDefault >= 0 && chosenDefault < static_cast<int>(m_profiles.size()))
        m_choice.defaultProfile = m_profiles[static_cast<std::size_t>(chosenDefault)].name;
    // Folders left on (既定) get no entry and so fall to the default profile.
    m_choice.folderProfiles.clear();
    for (int row = 0; row < m_folderTable->rowCount(); ++row) {
        const int chosen = static_cast<QComboBox*>(m_folderTable->cellWidget(row, 0))->currentData().toInt();
        if (chosen >= 0 && chosen < static_cast<int>(m_profiles.size()))
            m_choice.folderProfiles[m_folders[static_cast<std::size_t>(row)]] = m_profiles[static_cast<std::size_t>(chosen)].name;
    }
    QDialog::accept();
}

} // namespace viewer::dialogs
