// ヘルプ → 使い方: the Japanese manual in a window of the program, naming
// every command of the menus and every key of the settings file.
#include "ViewerFixture.h"

#include "app/dialogs/HelpWindow.h"
#include "app/dialogs/ManualPage.h"

#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTextDocument>

#include <functional>

using viewer::dialogs::HelpWindow;
using viewer::dialogs::ManualPageHtml;

namespace {

// A menu item's text as a manual names it: without its access key, "..."
// and the shortcut after the tab.
QString CommandName(QString text)
{
    text = text.section('\t', 0, 0);
    text.remove(QRegularExpression("\\(&.\\)"));
    text.remove("...");
    return text.trimmed();
}

TEST_F(ViewerTest, ManualOpensInAWindowAndNamesEveryCommandAndSetting)
{
    Start("");
    Child<QAction>("actionManual")->trigger();
    auto* help = m_window->findChild<HelpWindow*>("m_helpWindow");
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    QTextDocument document;
    document.setHtml(help->Html());
    const QString text = document.toPlainText();
    EXPECT_TRUE(text.contains("KR80A_Viewer")) << text.left(200).toStdString();
    std::function<void(QMenu*)> walk = [&](QMenu* menu) {
        emit menu->aboutToShow();
        for (QAction* action : menu->actions()) {
            if (action->isSeparator() || !action->isEnabled() || action->text().startsWith('&'))
                continue; // "(なし)", and the recent folders themselves
            const QString name = CommandName(action->text());
            EXPECT_TRUE(text.contains(name)) << name.toStdString() << " is not in the manual";
            if (action->menu())
                walk(action->menu());
        }
    };
    for (QAction* top : Child<QMenuBar>("m_menuBar")->actions())
        walk(top->menu());
    for (const char* key : {"USE_DefaultFolder", "USE_LastFolder", "DefaultFolder", "USE_KR80A_FolderAlert",
                            "Folder", "RecentFolder1", "Zoom", "Report_Title", "Report_Customer", "Report_Site",
                            "Report_Worker", "Report_Date", "Report_Instrument"})
        EXPECT_TRUE(text.contains(key)) << key << " is not in the manual";
    // Asked for again, the one window comes forward.
    Child<QAction>("actionManual")->trigger();
    EXPECT_EQ(m_window->findChildren<HelpWindow*>().size(), 1);
}

// The macros the pages use, set as HTML: headings, fonts, tagged
// paragraphs, examples, escapes; Japanese lines run on without blanks.
TEST(ManualPageTest, SetsTheMacrosThePagesUse)
{
    const QString html = ManualPageHtml(QStringLiteral(".TH KR80A_VIEWER 1 \"d\" \"v\"\n"
                                                       ".\\\" a comment\n"
                                                       ".SH 名前\n"
                                                       "KR80A_Viewer \\- 表示\n"
                                                       "する\n"
                                                       ".TP\n"
                                                       ".BR ↑ \", \" ↓\n"
                                                       "ツリー <a> & \\(lq設定\\(rq \\fBbold\\fR\n"
                                                       ".PP\n"
                                                       ".B KR80A_Viewer\n"
                                                       ".RI [ オプション ]\n"
                                                       ".EX\n"
                                                       "mkdir \\-p x\n"
                                                       ".EE\n"));
    EXPECT_TRUE(html.contains("<h1>KR80A_VIEWER</h1>")) << html.toStdString();
    EXPECT_TRUE(html.contains("<h2>名前</h2>"));
    EXPECT_TRUE(html.contains("<p>KR80A_Viewer - 表示する</p>")) << html.toStdString();
    EXPECT_TRUE(html.contains("<dt><b>↑</b>, <b>↓</b></dt>")) << html.toStdString();
    EXPECT_TRUE(html.contains("<dd>ツリー &lt;a&gt; &amp; “設定” <b>bold</b></dd>")) << html.toStdString();
    EXPECT_TRUE(html.contains("<p><b>KR80A_Viewer</b> [<i>オプション</i>]</p>")) << html.toStdString();
    EXPECT_TRUE(html.contains("<pre>mkdir -p x\n</pre>")) << html.toStdString();
    EXPECT_FALSE(html.contains("comment"));
}

} // namespace
