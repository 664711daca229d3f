#pragma once

#include <string_view>

/// Opens a link in the desktop's handler for it (the browser, the mail program).
///
/// The opener program (`xdg-open`, or the program named by the environment variable
/// GARAGE_LINK_OPENER) is started with `posix_spawnp` and the URL as its one argument, never
/// through a shell, so no character of the URL can become a command. A URL is refused, with one
/// warning and nothing started, unless its scheme is http, https or mailto (in any letter case);
/// one that starts with '-' (which an opener would read as an option) or holds a control
/// character is refused too. The opener runs on its own: this returns as soon as it was started.
/// True when the opener was started.
bool OpenLink(std::string_view url);

/// True when OpenLink would hand this URL to the opener.
bool IsOpenableLink(std::string_view url);

/// Waits for every opener started so far to end (tests, which read what an opener did). Openers
/// that ended are collected at each OpenLink anyway, and any still running when the program
/// exits pass to the system, so the program itself never waits for a browser.
void WaitForLinkOpeners();
