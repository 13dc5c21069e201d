/*
 * Builds a separate top-level window that shows the folders a card scan left out and the messages
 * it showed, and copies both as text. The constructor makes two headings, two read-only text lists
 * and the copy and close buttons, then calls Refresh. Refresh reads the card's LeftOutList,
 * ShownMessages and OmittedMessages and writes them into the headings and lists. Text() and
 * CopyAll() read the widgets back, so they give what the last Refresh put there. The card is held
 * by reference and must outlive the window.
 */
#include "app/dialogs/LoadResultsWindow.h"

#include "data/CardTree.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace viewer::dialogs {

namespace {

QPlainTextEdit* ReadOnlyList(QWidget* parent, const char* name)
{
    auto* list = new QPlainTextEdit(parent);
    list->setObjectName(name);
    list->setReadOnly(true);
    // Paths and messages are kept whole on their lines, to be copied as they are.
    list->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The list still takes selection by mouse and keyboard, so its lines can be marked and copied
    // even though it is read-only.
    list->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return list;
}

QString Heading(const char* title, int count)
{
    // For example, Heading(kMessagesTitle, 3) gives "表示したメッセージ（3 件）".
    return QStringLiteral("%1（%2 件）").arg(QString::fromUtf8(title)).arg(count);
}

const char* const kLeftOutTitle = "読み込めなかったフォルダ";
const char* const kMessagesTitle = "表示したメッセージ";

// The scan keeps the first messages whole and only counts the rest.
int OmittedCount(const CardTree& card)
{
    int omitted = 0;
    // Sums the per-kind counts; for counts {2, 0, 5} the result is 7.
    for (int count : card.OmittedMessages())
        omitted += count;
    return omitted;
}

// What the list leaves out, by kind; empty when it holds every message.
QString OmittedLine(const CardTree& card)
{
    const int omitted = OmittedCount(card);
    if (omitted == 0)
        return {};
    // Entry k names the count at index k of OmittedMessages, so both must keep the same order of
    // kinds.
    static const char* const kKinds[kScanMessageKinds] = {"データ数の不一致", "ファイルのエラー", "読み込みの上限"};
    QStringList kinds;
    for (int k = 0; k < kScanMessageKinds; ++k)
        if (const int count = card.OmittedMessages()[static_cast<std::size_t>(k)])
            kinds << QStringLiteral("%1 %2 件").arg(QString::fromUtf8(kKinds[k])).arg(count);
    return QStringLiteral("ほかに %1 件のメッセージは一覧から省きました（%2）").arg(omitted).arg(kinds.join("、"));
}

} // namespace

QString LeftOutLine(int count)
{
    return QStringLiteral("%1 件のフォルダを読み込めませんでした").arg(count);
}

LoadResultsWindow::LoadResultsWindow(const CardTree& card, QWidget* parent)
    : QWidget(parent, Qt::Window), m_card(card)
{
    setObjectName("m_loadResults");
    setWindowTitle(QStringLiteral("読み込み結果"));
    m_leftOutHeading = new QLabel(this);
    m_leftOut = ReadOnlyList(this, "m_leftOutList");
    m_messagesHeading = new QLabel(this);
    m_messages = ReadOnlyList(this, "m_messagesList");
    auto* copy = new QPushButton(QStringLiteral("すべてコピー(&C)"), this);
    copy->setObjectName("m_copyResults");
    auto* close = new QPushButton(QStringLiteral("閉じる"), this);
    close->setObjectName("m_closeResults");
    connect(copy, &QPushButton::clicked, this, &LoadResultsWindow::CopyAll);
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(copy);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_leftOutHeading);
    // Both lists take stretch 1, so they share any extra height equally while the headings and
    // buttons keep their natural size.
    layout->addWidget(m_leftOut, 1);
    layout->addWidget(m_messagesHeading);
    layout->addWidget(m_messages, 1);
    layout->addLayout(buttons);
    resize(560, 420);
    // Refresh runs last because it writes into widgets that must already exist.
    Refresh();
}

void LoadResultsWindow::Refresh()
{
    m_leftOutHeading->setText(Heading(kLeftOutTitle, static_cast<int>(m_card.LeftOutList().size())));
    m_leftOut->setPlainText(LeftOutText());
    m_messagesHeading->setText(
        Heading(kMessagesTitle, static_cast<int>(m_card.ShownMessages().size()) + OmittedCount(m_card)));
    m_messages->setPlainText(MessagesText());
}

// One line per entry: the path as the file system spells it, then the reason.
QString LoadResultsWindow::LeftOutText() const
{
    QStringList lines;
    for (const LeftOut& left : m_card.LeftOutList())
        lines << QFile::decodeName(QByteArray::fromStdString(left.m_strPath)) + QStringLiteral("\t")
                     + QString::fromStdString(left.m_strReason);
    return lines.join('\n');
}

// Messages may span lines; a blank line parts one from the next.
QString LoadResultsWindow::MessagesText() const
{
    QStringList texts;
    for (const std::string& text : m_card.ShownMessages())
        texts << QString::fromStdString(text);
    if (const QString omitted = OmittedLine(m_card); !omitted.isEmpty())
        texts << omitted;
    return texts.join(QStringLiteral("\n\n"));
}

QString LoadResultsWindow::Text() const
{
    // An empty list adds no line of its own. With no left-out folders, the text is that heading, a
    // blank line, and then the messages heading.
    QString text = m_leftOutHeading->text() + '\n';
    if (!m_leftOut->toPlainText().isEmpty())
        text += m_leftOut->toPlainText() + '\n';
    text += '\n' + m_messagesHeading->text() + '\n';
    if (!m_messages->toPlainText().isEmpty())
        text += m_messages->toPlainText() + '\n';
    return text;
}

void LoadResultsWindow::CopyAll() const
{
    // Replaces whatever the clipboard held.
    QApplication::clipboard()->setText(Text());
}

} // namespace viewer::dialogs
