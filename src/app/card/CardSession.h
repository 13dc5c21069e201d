#pragma once

#include "app/card/CardVerdicts.h"
#include "app/card/HandOnRun.h"
#include "data/CardTree.h"
#include "screens/PanelNavigator.h"
#include "screens/RecordDisplay.h"

#include <QObject>

#include <memory>
#include <string>

class Messages;
class QWidget;

namespace viewer::card {

// The card on display and everything that reads it: the card's tree, the
// screen that shows its records, the navigator that pages through them, and
// the hand-on job, if one runs.
//
// One notion of busy: a job reads the card. Every route that would show
// another card goes through Open, which during a job asks whether to stop it
// and otherwise keeps the card; the card is never replaced under a job.
//
// Who calls it: the window, on the user-interface thread; the tree model
// follows AboutToOpen and Opened, the window follows BusyChanged.
class CardSession : public QObject {
    Q_OBJECT
public:
    explicit CardSession(Messages& messages, QObject* parent = nullptr);
    ~CardSession() override;

    const CardTree& Card() const { return m_card; }
    RecordDisplay& Display() { return m_display; }
    const RecordDisplay& Display() const { return m_display; }
    PanelNavigator& Navigator() { return m_navigator; }
    // The verdicts of the card's records against the profile choice.
    CardVerdicts& Verdicts() { return m_verdicts; }
    const judging::ProfileChoice& Choice() const { return m_verdicts.Choice(); }
    // Judges the card by `choice` from now on (the tree, the line under the
    // screen and what is handed on).
    void SetChoice(judging::ProfileChoice choice);

    // Reads the card at `dataRoot` in place of the one shown, the job
    // stopped first if the user agrees; false when the card stays.
    bool Open(const std::string& dataRoot);

    bool Busy() const;
    // Runs `work` on the card with its progress dialog over `owner`; `ended`
    // comes with the outcome, after which the session is no longer busy.
    // Nothing starts while a job runs.
    bool StartJob(QWidget* owner, const QString& title, HandOnJob::Work work, HandOnRun::Ended ended);
    // Asks the job to stop and waits for it; its `ended` has come on return.
    void StopJob();

signals:
    void AboutToOpen();
    void Opened();
    void BusyChanged(bool busy);
    void ChoiceChanged();

private:
    bool MayReplaceCard();
    void EndJob(const HandOnRun* run);

    Messages& m_messages;
    CardTree m_card;
    RecordDisplay m_display;
    PanelNavigator m_navigator;
    CardVerdicts m_verdicts;
    // Last, so that it is stopped and waited for before the card it reads goes.
    std::unique_ptr<HandOnRun> m_job;
};

} // namespace viewer::card
