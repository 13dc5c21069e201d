#pragma once

#include "app/card/HandOnJob.h"

#include <QString>

#include <functional>
#include <memory>
#include <string>

class Messages;
class QWidget;
struct HandOnOutcome;

namespace viewer::card {
class CardSession;
}
namespace viewer::dialogs {
class DialogHandOnChoices;
class HandOnChoices;
}

namespace viewer::window {

class SavePlace;

// The ファイル menu's commands that hand the card on: every record's picture
// into a chosen folder, the PDF report with its cover, the summary table as
// CSV. Each asks where to, never into the card, and runs as the session's
// job with a progress dialog over `window`; its end is told with the offer
// to open what it wrote. The report's cover is kept in the settings file at
// `iniPath`, in its section `section`.
class HandOnCommands {
public:
    HandOnCommands(QWidget& window, card::CardSession& session, Messages& messages, SavePlace& place,
                   const QString& iniPath, const QString& section);
    ~HandOnCommands();

    void SavePictures();
    void MakeReport();
    void SaveTable();
    // The dialogs answered by `choices` (kept by the caller) instead of the real ones.
    void UseChoices(dialogs::HandOnChoices& choices);

private:
    dialogs::HandOnChoices& Choices();
    bool HasRecordsToHandOn();
    bool OutsideCard(const std::string& path);
    void RunHandOn(const QString& title, card::HandOnJob::Work work, std::function<void(const HandOnOutcome&)> ended);
    void TellEnd(const HandOnOutcome& outcome, const QString& text, const QString& written);

    QWidget& m_window;
    card::CardSession& m_session;
    Messages& m_messages;
    SavePlace& m_place;
    const QString& m_iniPath;
    const QString& m_section;
    std::unique_ptr<dialogs::DialogHandOnChoices> m_dialogChoices;
    dialogs::HandOnChoices* m_handOnChoices = nullptr;
};

} // namespace viewer::window
