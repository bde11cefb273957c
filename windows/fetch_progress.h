// A fetch of a calendar on a server from the windows: it runs on a thread of its own so
// that the windows keep drawing; after half a second a small dialog names the URL and
// offers Cancel, which gives up the fetch (the kept copy is used then, or the job ends
// with the message).
#pragma once

#include <string>
#include <vector>

#include "fetch/calendar_fetch.h"

class QWidget;

namespace app {

// How long a fetch runs before the dialog shows.
inline constexpr int kFetchDialogDelayMilliseconds = 500;

// The caption of the dialog and the text above the URL.
inline constexpr const char* kFetchDialogTitle = "DAVOK";
inline constexpr const char* kFetchDialogText = "Fetching the calendar";

// Runs fetch::FetchCalendar(request) and returns what it gave. Until the dialog shows,
// the windows take no input; the dialog itself is modal.
fetch::FetchResult FetchWithProgress(QWidget* parent, fetch::FetchRequest request);

// A modal box with a warning sign and an OK button that shows `lines`, one to a line:
// what the fetches of a job said although the job went on.
void ShowNoticeBox(QWidget* parent, const std::vector<std::string>& lines);

}  // namespace app
