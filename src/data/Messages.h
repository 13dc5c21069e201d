#pragma once

#include <string>

// What a message of the card scan is about, so that a shell can show one box
// per kind and list the rest, and count what it could not keep.
enum class ScanMessageKind {
    CountMismatch, // a values file holds another number of records than its count file says
    FileError,     // a file could not be opened or read
    ReadLimit,     // a file goes past what is read of one (too long a line, too many records)
};
constexpr int kScanMessageKinds = 3;

// The seam through which the core tells the user something: a modal box with
// the warning icon and the application name as caption. Texts are UTF-8.
// The viewer shows real boxes, the command-line tool prints, tests record.
class Messages {
public:
    virtual ~Messages() = default;
    // A box with an OK button; returns when the user has dismissed it.
    virtual void ShowMessage(const std::string& text) = 0;
    // A box with Yes and No buttons; true for Yes.
    virtual bool AskYesNo(const std::string& text) = 0;
    // The same for a question whose Yes replaces or loses something: No is
    // the default answer.
    virtual bool AskYesNoDefaultNo(const std::string& text) { return AskYesNo(text); }

    // A message of the card scan. Shown as any other unless the shell
    // treats the kinds apart.
    virtual void ShowScanMessage(ScanMessageKind kind, const std::string& text)
    {
        static_cast<void>(kind);
        ShowMessage(text);
    }

    // The messages between these two calls belong to one run, such as a card
    // scan: a box may offer to leave out the rest of the run's messages.
    virtual void BeginBatch() {}
    virtual void EndBatch() {}
};
