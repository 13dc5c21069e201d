#include "app/card/CardSession.h"

#include "data/Messages.h"

#include <QTimer>

namespace viewer::card {

namespace {

const char* const kStopJobQuestion = "保存の処理を実行中です。\n中止して別のフォルダを開きますか？";

} // namespace

CardSession::CardSession(Messages& messages, QObject* parent)
    : QObject(parent), m_messages(messages), m_card(messages), m_navigator(m_card, m_display), m_verdicts(m_card)
{
}

CardSession::~CardSession() = default;

bool CardSession::Open(const std::string& dataRoot)
{
    if (!MayReplaceCard())
        return false;
    emit AboutToOpen();
    // The ids of the card shown go with it.
    m_navigator.Select(0);
    m_card.ScanDataRoot(dataRoot);
    m_verdicts.Forget();
    emit Opened();
    return true;
}

void CardSession::SetChoice(judging::ProfileChoice choice)
{
    m_verdicts.SetChoice(std::move(choice));
    emit ChoiceChanged();
}

bool CardSession::MayReplaceCard()
{
    if (!Busy())
        return true;
    if (!m_messages.AskYesNo(kStopJobQuestion))
        return false;
    // The job may have ended while the question was open.
    StopJob();
    return true;
}

bool CardSession::Busy() const
{
    return m_job && m_job->Running();
}

bool CardSession::StartJob(QWidget* owner, const QString& title, HandOnJob::Work work, HandOnRun::Ended ended)
{
    if (Busy())
        return false;
    m_job = std::make_unique<HandOnRun>(owner, title, std::move(work), [this, ended](const HandOnOutcome& outcome) {
        const HandOnRun* run = m_job.get();
        if (ended)
            ended(outcome);
        EndJob(run);
    });
    emit BusyChanged(true);
    return true;
}

void CardSession::StopJob()
{
    if (Busy())
        m_job->Stop();
}

// The run has called us from its own slot: it goes once that has returned,
// unless a new run has taken its place by then.
void CardSession::EndJob(const HandOnRun* run)
{
    emit BusyChanged(false);
    QTimer::singleShot(0, this, [this, run] {
        if (m_job.get() == run)
            m_job.reset();
    });
}

} // namespace viewer::card
