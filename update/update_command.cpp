/*
 * Builds the command line for update.ps1, quoting its paths so that Windows argument parsing gives
 * each one back unchanged.
 */
#include "update/update_command.h"

std::wstring update_quote_argument(const std::wstring& argument) {
    std::wstring quoted = L"\"";
    // The run of backslashes not yet written, held until the next character decides its length: in
    // a\"b the one becomes 1 * 2 + 1 = 3, the last of them escaping the quote.
    size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            backslashes++;
            continue;
        }
        // Backslashes are literal unless a quote follows them.
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, L'\\');  // the closing quote must stay a quote
    return quoted + L"\"";
}

std::wstring update_command_line(const UpdateHandOver& hand_over) {
    return L"powershell.exe -NoProfile -ExecutionPolicy Bypass -WindowStyle Hidden -File " +
           update_quote_argument(hand_over.script) + L" -Zip " + update_quote_argument(hand_over.package) +
           L" -Dir " + update_quote_argument(hand_over.folder) + L" -WaitPid " +
           std::to_wstring(hand_over.process_id) + L" -Relaunch " + update_quote_argument(hand_over.program);
}
