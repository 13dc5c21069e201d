#pragma once

#include <QString>

namespace viewer::dialogs {

// A manual page's source (the man macros our pages use: .TH .SH .SS .PP .TP .IP
// .RS .RE .EX .EE, the fonts .B .I .BR .RB .RI .IR, and the escapes \- \&
// \e \f and \(..) as HTML that a text browser shows. The system's formatter
// cannot set Japanese, so the viewer sets its pages itself.
QString ManualPageHtml(const QString& source);

} // namespace viewer::dialogs
