/*
 * Turns manual-page source into HTML, one line at a time. ManualPageHtml keeps four pieces of
 * state: the paragraph being filled, whether it is inside an .EX example, whether a .TP definition
 * list is open, and whether the next line is an item's tag. Text lines and font macros pass
 * through Inline, which HTML-escapes the text and applies the backslash escapes and font changes.
 * AppendText then joins them to the paragraph. Other macros close the paragraph or list and emit
 * headings, blockquotes or pre blocks. Arguments splits macro lines into words for FontMacro and
 * the heading macros.
 */
#include "app/dialogs/ManualPage.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

namespace viewer::dialogs {

namespace {

const QHash<QString, QString>& NamedCharacters()
{
    // Looked up by the two characters after "\("; an unknown name yields no text at all.
    static const QHash<QString, QString> names = {
        {"lq", QStringLiteral("“")}, {"rq", QStringLiteral("”")}, {"->", QStringLiteral("→")},
        {"<-", QStringLiteral("←")}, {"mu", QStringLiteral("×")}, {"em", QStringLiteral("—")},
        {"en", QStringLiteral("–")}, {"aq", QStringLiteral("'")},  {"dq", QStringLiteral("\"")},
        {"bu", QStringLiteral("•")},
    };
    return names;
}

// One line of text with its escapes, as HTML; a font change lasts to the
// line's end at most.
QString Inline(const QString& text)
{
    QString html;
    QString open; // the element of the font in force
    // Closes the element in force before opening the next one, so tags never overlap. An empty
    // element, from \fR, \fP or any font other than B or I, goes back to plain text.
    const auto setFont = [&](const QString& element) {
        if (!open.isEmpty())
            html += "</" + open + ">";
        open = element;
        if (!open.isEmpty())
            html += "<" + open + ">";
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Plain characters are copied with <, > and & escaped, and so is a backslash that ends the
        // line.
        if (c != '\\' || i + 1 == text.size()) {
            html += c == '<' ? QStringLiteral("&lt;") : c == '>' ? QStringLiteral("&gt;")
                  : c == '&' ? QStringLiteral("&amp;") : QString(c);
            continue;
        }
        const QChar next = text[++i];
        if (next == '-')
            html += '-';
        else if (next == 'e')
            html += '\\';
        else if (next == '&' || next == ':')
            continue;
        else if (next == '(' && i + 2 < text.size()) {
            html += NamedCharacters().value(text.mid(i + 1, 2), QString());
            // Skips the two name characters; the loop's ++i then moves past them.
            i += 2;
        } else if (next == 'f' && i + 1 < text.size()) {
            const QChar font = text[++i];
            setFont(font == 'B' ? QStringLiteral("b") : font == 'I' ? QStringLiteral("i") : QString());
        } else {
            // Any other escaped character stands for itself; for example, two backslashes give
            // one.
            html += next;
        }
    }
    // Closes a font still open at the end of the line, so no font runs into the next one.
    setFont({});
    return html;
}

// The words of a macro line: blanks apart, "quoted words" whole.
QStringList Arguments(const QString& text)
{
    QStringList words;
    QString word;
    bool quoted = false;
    bool any = false;
    // A quote toggles quoting and is dropped. Setting `any` on a quote keeps an empty "" as a
    // word. Runs of blanks give no empty words. For example, a "b c" "" becomes ["a", "b c", ""].
    for (const QChar c : text) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (c == ' ' && !quoted) {
            if (any)
                words << word;
            word.clear();
            any = false;
        } else {
            word += c;
            any = true;
        }
    }
    if (any)
        words << word;
    return words;
}

// .B .I and the alternating fonts, as HTML.
QString FontMacro(const QString& macro, const QString& rest)
{
    const QStringList words = Arguments(rest);
    if (macro == "B")
        return "<b>" + Inline(words.join(' ')) + "</b>";
    if (macro == "I")
        return "<i>" + Inline(words.join(' ')) + "</i>";
    QString html;
    for (qsizetype k = 0; k < words.size(); ++k) {
        // The macro's two letters give the fonts of even and odd words, and R means plain. The
        // words are joined without blanks, so .BR ls (1) gives "<b>ls</b>(1)".
        const QChar font = macro[static_cast<int>(k % 2)];
        const QString element = font == 'B' ? "b" : font == 'I' ? "i" : "";
        html += element.isEmpty() ? Inline(words[k]) : "<" + element + ">" + Inline(words[k]) + "</" + element + ">";
    }
    return html;
}

bool IsFontMacro(const QString& macro)
{
    static const QStringList fonts = {"B", "I", "BR", "RB", "RI", "IR", "BI", "IB"};
    return fonts.contains(macro);
}

// Japanese runs on without blanks; other words are set apart.
void AppendText(QString& html, const QString& piece)
{
    static const QRegularExpression tags("<[^>]*>");
    // Tags are stripped only for this test; html and piece keep theirs.
    const QString before = QString(html).remove(tags);
    const QString after = QString(piece).remove(tags);
    if (after.isEmpty())
        return;
    // A blank is added only when both the last character so far and the first new one lie below
    // U+2000. "foo" then "bar" gives "foo bar", while Japanese text such as "日本" then "語" runs on
    // with no blank.
    const bool apart = !before.isEmpty() && before.back().unicode() < 0x2000 && after.front().unicode() < 0x2000;
    html += apart ? " " + piece : piece;
}

} // namespace

QString ManualPageHtml(const QString& source)
{
    QString html = QStringLiteral("<html><body>");
    QString paragraph; // the text being filled
    bool example = false;
    bool inList = false; // between a .TP's tag and the next paragraph
    bool tagNext = false;
    const auto endParagraph = [&] {
        if (!paragraph.isEmpty())
            html += (inList ? "<dd>" : "<p>") + paragraph + (inList ? "</dd>" : "</p>");
        paragraph.clear();
    };
    const auto endList = [&] {
        endParagraph();
        if (inList)
            html += "</dl>";
        inList = false;
    };
    for (const QString& line : source.split('\n')) {
        // Inside .EX, every line up to .EE is copied with its newline, macro lines included.
        if (example && !line.startsWith(".EE")) {
            html += Inline(line) + "\n";
            continue;
        }
        if (!line.startsWith('.') && !line.startsWith('\'')) {
            const QString text = Inline(line);
            // The first text line after .TP becomes the item's term rather than part of the
            // paragraph.
            if (tagNext) {
                html += "<dt>" + text + "</dt>";
                tagNext = false;
            } else {
                AppendText(paragraph, text);
            }
            continue;
        }
        const qsizetype blank = line.indexOf(' ');
        // The macro is the text after the first character up to the first blank: ".SH NAME" gives
        // "SH" and "NAME", and ".PP" gives "PP" with an empty rest.
        const QString macro = line.mid(1, blank < 0 ? -1 : blank - 1);
        const QString rest = blank < 0 ? QString() : line.mid(blank + 1);
        if (IsFontMacro(macro)) {
            if (tagNext) {
                html += "<dt>" + FontMacro(macro, rest) + "</dt>";
                tagNext = false;
            } else {
                AppendText(paragraph, FontMacro(macro, rest));
            }
        } else if (macro == "TH") {
            // Only the first argument of .TH, the page title, is shown.
            html += "<h1>" + Inline(Arguments(rest).value(0)) + "</h1>";
        } else if (macro == "SH" || macro == "SS") {
            endList();
            const QString level = macro == "SH" ? "h2" : "h3";
            html += "<" + level + ">" + Inline(Arguments(rest).join(' ')) + "</" + level + ">";
        } else if (macro == "PP" || macro == "P" || macro == "LP") {
            endList();
        } else if (macro == "TP") {
            // Consecutive .TP items share one <dl>; .PP, .SH, .SS, .RE or the end of the source
            // closes it.
            endParagraph();
            if (!inList)
                html += "<dl>";
            inList = true;
            tagNext = true;
        } else if (macro == "IP") {
            endParagraph(); // a further paragraph of the item
        } else if (macro == "RS") {
            endParagraph();
            html += "<blockquote>";
        } else if (macro == "RE") {
            // Ending the list first keeps a list begun inside the indent from straddling
            // </blockquote>.
            endList();
            html += "</blockquote>";
        } else if (macro == "EX") {
            endParagraph();
            html += "<pre>";
            example = true;
        } else if (macro == "EE") {
            html += "</pre>";
            example = false;
        }
        // Anything else (comments, .ad, .nh, a lone dot) sets nothing.
    }
    // Flushes the last paragraph and any open list before the document is closed.
    endList();
    return html + "</body></html>";
}

} // namespace viewer::dialogs
