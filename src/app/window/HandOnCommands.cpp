// Handing the card on from the ファイル menu: every record's picture, the
// report and the summary table, made on a thread of their own.
#include "app/window/HandOnCommands.h"

#include "app/card/CardSession.h"
#include "app/dialogs/HandOnChoices.h"
#include "app/settings/CoverSettings.h"
#include "app/window/SavePlace.h"
#include "data/CardGuard.h"
#include "data/FileError.h"
#include "data/Messages.h"
#include "handover/CardRecords.h"
#include "handover/OutputFile.h"
#include "handover/PictureExport.h"
#include "handover/ReportPages.h"
#include "handover/SummaryTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>

namespace viewer::window {

using viewer::card::CardSession;
using viewer::card::HandOnJob;
using viewer::dialogs::DialogHandOnChoices;
using viewer::dialogs::HandOnChoices;
using viewer::dialogs::ReportChoice;
using viewer::settings::ProfileFile;
using viewer::settings::ReadCoverFields;
using viewer::settings::WriteCoverFields;
using viewer::settings::kCoverKeys;

namespace {

const char* const kNothingToHandOn = "保存する測定データがありません。";
const char* const kInsideCard = "カードの中には保存できません。\nカードの外の保存先を選んでください。";
const char* const kFolderNotEmpty = "保存先のフォルダは空ではありません。\n"
                                    "同じ名前のファイルは置き換えられます。続けますか？";

// Local and Shown convert in opposite directions between a QString path and the file system's byte
// encoding, so a chosen path survives the round trip.
std::string Local(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

QString Shown(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

bool EmptyFolder(const std::string& folder)
{
    // The error_code overloads report failures instead of throwing. A folder that does not exist
    // yet counts as empty, so no question is asked about it.
    std::error_code error;
    return !std::filesystem::exists(folder, error) || std::filesystem::is_empty(folder, error);
}

} // namespace

HandOnCommands::HandOnCommands(QWidget& window, CardSession& session, Messages& messages, SavePlace& place,
                               const QString& iniPath, const QString& section)
    : m_window(window), m_session(session), m_messages(messages), m_place(place), m_iniPath(iniPath),
      m_section(section)
{
}

HandOnCommands::~HandOnCommands() = default;

void HandOnCommands::UseChoices(HandOnChoices& choices)
{
    // From here on every dialog answer comes from the caller's object. Choices builds and owns the
    // real dialogs only when nothing has been set this way.
    m_handOnChoices = &choices;
}

HandOnChoices& HandOnCommands::Choices()
{
    if (!m_handOnChoices) {
        m_dialogChoices = std::make_unique<DialogHandOnChoices>(m_messages);
        m_handOnChoices = m_dialogChoices.get();
    }
    return *m_handOnChoices;
}

// Something to hand on, else says so.
bool HandOnCommands::HasRecordsToHandOn()
{
    if (!CardRecords(m_session.Card()).empty())
        return true;
    m_messages.ShowMessage(kNothingToHandOn);
    return false;
}

// A place outside the card, else says so.
bool HandOnCommands::OutsideCard(const std::string& path)
{
    if (!CardGuard(m_session.Card().DataRoot()).Contains(path))
        return true;
    m_messages.ShowMessage(kInsideCard);
    return false;
}

void HandOnCommands::RunHandOn(const QString& title, const QString& stopLeaves, HandOnJob::Work work,
                               std::function<void(const HandOnOutcome&)> ended)
{
    // The title and stop note are stored only when the session actually starts the job, so
    // RunningJobNote always describes the job that is running.
    if (m_session.StartJob(&m_window, title, std::move(work), std::move(ended))) {
        m_jobTitle = title;
        m_jobStopLeaves = stopLeaves;
    }
}

std::string HandOnCommands::RunningJobNote() const
{
    // This is empty when no job runs. Otherwise it names the job and says what stopping it leaves
    // behind.
    if (!m_session.Busy())
        return {};
    return QStringLiteral("「%1」を実行中です。\n終了すると処理を中止します。%2").arg(m_jobTitle, m_jobStopLeaves).toStdString();
}

void HandOnCommands::SavePictures()
{
    std::string folder;
    // The records are checked before the folder dialog opens, so an empty card never asks for a
    // place.
    if (!HasRecordsToHandOn()
        || !Choices().ChooseSaveFolder(&m_window, m_place.Folder(), CardGuard(m_session.Card().DataRoot()), folder))
        return;
    // The inside-card check comes before the question about a non-empty folder. Answering no to
    // that question ends the command.
    if (!OutsideCard(folder) || (!EmptyFolder(folder) && !m_messages.AskYesNoDefaultNo(kFolderNotEmpty)))
        return;
    RunHandOn(QStringLiteral("画像を一括保存"),
              QStringLiteral("保存し終えた画像は残り、保存中の画像は作られません。"),
              [this, folder](const HandOnProgress& progress) {
                  return WritePictures(m_session.Card(), {}, {folder, PictureFormat::Png}, progress);
              },
              [this, folder](const HandOnOutcome& outcome) {
                  QString text = QStringLiteral("%1 件の画像を保存しました。\n%2").arg(outcome.done).arg(Shown(folder));
                  if (outcome.status == HandOnOutcome::Status::Stopped)
                      text = QStringLiteral("中止しました。") + text;
                  TellEnd(outcome, text + QStringLiteral("\n\nフォルダを開きますか？"), Shown(folder));
              });
}

void HandOnCommands::MakeReport()
{
    if (!HasRecordsToHandOn())
        return;
    // The cover fields come from the settings file's section, and every measurement folder of the
    // card starts checked.
    const ProfileFile settings(Local(m_iniPath));
    ReportChoice choice;
    for (const std::string& field : ReadCoverFields(settings.Values(), m_section.toStdString()))
        choice.cover.push_back(QString::fromStdString(field));
    for (const std::string& folder : MeasurementFolders(CardRecords(m_session.Card())))
        choice.folders.emplace_back(folder, true);
    if (!Choices().EditReport(&m_window, choice))
        return;
    std::vector<std::string> cover;
    for (const QString& field : choice.cover)
        cover.push_back(field.toStdString());
    // The edited cover is stored before the file is chosen, so it is kept even if the next dialog
    // is cancelled.
    WriteCoverFields(settings, m_section.toStdString(), cover);
    QString path;
    if (!Choices().ChooseSaveFile(&m_window, QDir(m_place.Folder()).filePath(QStringLiteral("報告書.pdf")),
                                  QStringLiteral("PDF ファイル (*.pdf)"), path)
        || !OutsideCard(Local(path)))
        return;
    FolderSelection folders;
    bool all = true;
    // For example, with three folders all checked, all stays true and the selection is emptied to
    // mean the whole card. With one unchecked, the two checked names are passed.
    for (const auto& [name, checked] : choice.folders) {
        if (checked)
            folders.push_back(name);
        all = all && checked;
    }
    if (all)
        folders.clear(); // the whole card, named as such on the cover
    // This evens the field count to the number of cover keys, padding any missing fields with
    // empty strings.
    cover.resize(std::size(kCoverKeys));
    const ReportOptions options{Local(path),
                                std::filesystem::absolute(m_session.Card().DataRoot()).lexically_normal().string(),
                                {cover[0], cover[1], cover[2], cover[3], cover[4], cover[5]},
                                m_session.Choice()};
    RunHandOn(QStringLiteral("報告書を作成"),
              QStringLiteral("報告書は作られません (同じ名前のファイルがあれば、そのまま残ります)。"),
              [this, folders, options](const HandOnProgress& progress) {
                  return WriteReport(m_session.Card(), folders, options, progress);
              },
              [this, path](const HandOnOutcome& outcome) {
                  TellEnd(outcome, QStringLiteral("報告書を保存しました。\n%1\n\nファイルを開きますか？").arg(path), path);
              });
}

void HandOnCommands::SaveTable()
{
    QString path;
    if (!HasRecordsToHandOn()
        || !Choices().ChooseSaveFile(&m_window, QDir(m_place.Folder()).filePath(QStringLiteral("一覧表.csv")),
                                     QStringLiteral("CSV ファイル (*.csv)"), path)
        || !OutsideCard(Local(path)))
        return;
    RunHandOn(QStringLiteral("一覧表を保存"),
              QStringLiteral("一覧表は作られません (同じ名前のファイルがあれば、そのまま残ります)。"),
              [this, file = Local(path), choice = m_session.Choice()](const HandOnProgress& progress) {
                  return WriteSummaryTable(m_session.Card(), {}, file, progress, choice);
              },
              [this, path](const HandOnOutcome& outcome) {
                  TellEnd(outcome, QStringLiteral("一覧表を保存しました。\n%1\n\nファイルを開きますか？").arg(path), path);
              });
}

// The end of a job: the file error box for a failure; for work done (or
// pictures stopped part-way, each one whole) the message with the offer to
// open `written`. A stopped report or table left nothing to tell.
void HandOnCommands::TellEnd(const HandOnOutcome& outcome, const QString& text, const QString& written)
{
    if (outcome.status == HandOnOutcome::Status::InsideCard) {
        m_messages.ShowMessage(kInsideCard);
        return;
    }
    // Any status other than written or stopped is a failure, shown through the errno and path the
    // job reported.
    if (outcome.status != HandOnOutcome::Status::Written && outcome.status != HandOnOutcome::Status::Stopped) {
        m_messages.ShowMessage(FileErrorTextOfErrno(outcome.error, outcome.path));
        return;
    }
    // A stopped report or table leaves no folder at the written path, so there is nothing to
    // offer. Stopped pictures leave their folder with whole files.
    if (outcome.status == HandOnOutcome::Status::Stopped && !QFileInfo(written).isDir())
        return;
    // The place is remembered only once something was written, before the offer to open it.
    m_place.Remember(written);
    if (Choices().OfferToOpen(&m_window, text))
        Choices().Open(written);
}

} // namespace viewer::window
