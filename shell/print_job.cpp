#include "shell/print_job.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "shell/language.h"
#include "astro/daylight_saving.h"
#include "astro/julian.h"
#include "astro/moon_period.h"
#include "calc/limits.h"
#include "calc/user_error.h"
#include "holidays/holiday_file.h"
#include "pages/half_year_cal.h"
#include "pages/month_columns.h"
#include "pages/month_box_cal.h"
#include "pages/month_cal.h"
#include "pages/week_cal.h"
#include "pages/year_cal.h"

namespace app {
namespace {

enum CalendarType { HalfYear = 1, Month = 2, Week = 3, MonthBox = 4, Year = kYearPageType };

constexpr int kHalfYearMonths = 6;
constexpr int kYearMonths = 12;

pages::PageOptions PageOptionsOf(const PrintOptions& options)
{
    pages::PageOptions page;
    page.PaintHolidays = options.PaintHolidays;
    page.PaintSaturdays = options.PaintSaturdays;
    page.PrintQuotes = options.PrintQuotes;
    page.PrintWeekNumbers = options.PrintWeekNumbers;
    page.PrintMoons = options.PrintMoons;
    page.PrintTimes = options.PrintTimes;
    page.SundaysFirst = options.SundaysFirst;
    page.FirstMonth = options.FirstMonth;
    return page;
}

pages::PageTexts PageTextsOf(const LanguageTexts& language)
{
    pages::PageTexts texts;
    for (std::size_t m = 0; m < language.MonthNames.size(); ++m) texts.MonthNames[m] = language.MonthNames[m];
    for (std::size_t d = 0; d < language.DayNames.size(); ++d) {
        texts.DayNames[d] = language.DayNames[d];
        texts.TwoLetterDayNames[d] = language.TwoLetterDayNames[d];
        texts.ThreeLetterDayNames[d] = language.ThreeLetterDayNames[d];
    }
    texts.WeekText = language.WeekText;
    texts.NoteText = language.NoteText;
    return texts;
}

std::unique_ptr<pages::DavokCal> MakePage(int calendarType, const std::string& title, calc::Date date,
                                          platform::PageTarget& target, const pages::PageOptions& options,
                                          const pages::PageTexts& texts)
{
    switch (calendarType) {
    case HalfYear: return std::make_unique<pages::HalfYearCal>(title, date, target, options, texts);
    case Month: return std::make_unique<pages::MonthCal>(title, date, target, options, texts);
    case Week: return std::make_unique<pages::WeekCal>(title, date, target, options, texts);
    case MonthBox: return std::make_unique<pages::MonthBoxCal>(title, date, target, options, texts);
    case Year: return std::make_unique<pages::YearCal>(title, date, target, options, texts);
    }
    return nullptr;
}

// The pages of one job as one printed document: the first page begins it, each next page
// begins a new sheet of it, and the last page ends it. A job that stops early leaves it
// open, for the target to drop.
class JobDocument final : public platform::PageTarget {
public:
    JobDocument(platform::PageTarget& target, int pageCount) : target_(target), pageCount_(pageCount) {}

    bool IsPrinter() const override { return target_.IsPrinter(); }
    void SetOrientation(platform::Orientation orientation) override { target_.SetOrientation(orientation); }
    void BeginDoc() override
    {
        if (begun_) {
            target_.NewPage();
        } else {
            target_.BeginDoc();
            begun_ = true;
        }
    }
    void NewPage() override { target_.NewPage(); }
    void EndDoc() override
    {
        if (++ended_ == pageCount_) target_.EndDoc();
    }
    int PageWidth() const override { return target_.PageWidth(); }
    int PageHeight() const override { return target_.PageHeight(); }
    platform::Canvas& GetCanvas() override { return target_.GetCanvas(); }

private:
    platform::PageTarget& target_;
    const int pageCount_;
    bool begun_ = false;
    int ended_ = 0;
};

// The drawing state that every page starts from: black solid pen, clear brush, Times in
// `font`'s size and style, which are those that the job found, so that each page of a job
// starts as it would alone.
void PrepareCanvas(platform::PageTarget& target, platform::Font font)
{
    platform::Canvas& canvas = target.GetCanvas();
    if (!target.IsPrinter()) {
        // Each preview replaces the last one completely.
        canvas.SetPen({platform::Color::White, platform::PenStyle::Solid});
        canvas.SetBrush({platform::Color::White, platform::BrushStyle::Solid});
        canvas.Rectangle(0, 0, target.PageWidth(), target.PageHeight());
    }
    canvas.SetPen({platform::Color::Black, platform::PenStyle::Solid});
    canvas.SetBrush({platform::Color::Black, platform::BrushStyle::Clear});
    font.Name = "Times New Roman";
    canvas.SetFont(font);
}

enum class DayOfClock { Winter, Summer, Changes };
constexpr int kMinutesPerDay = 24 * 60;
// Days of a job's clock worked out and kept: a page has at most a year of them.
constexpr std::size_t kRememberedClockDays = 4096;

}  // namespace

PrintRequest PrintRequestOf(const Settings& settings, calc::Date date)
{
    PrintRequest request;
    request.JobDate = date;
    request.DSTOn = settings.DSTOn;
    request.DSTOff = settings.DSTOff;
    request.Title = settings.CalendarTitle;
    request.Options = settings.Options;
    return request;
}

calendars::LocalClock PageClock(int16_t timeZone, bool useDST)
{
    calendars::LocalClock clock;
    clock.TimeZoneHours = timeZone;
    if (useDST) {
        // A calendar asks about each of its timed occurrences: a day on which the clock
        // is not changed is worked out once.
        auto days = std::make_shared<std::unordered_map<int32_t, DayOfClock>>();
        clock.IsDaylightSaving = [days](calc::Date date, int minuteOfDay) {
            const auto at = [&date](int minute) {
                return astro::JulianDay(date.Year, date.Month, date.Day + minute / (24.0L * 60.0L));
            };
            const int32_t key = (date.Year * 16 + date.Month) * 32 + date.Day;
            auto found = days->find(key);
            if (found == days->end()) {
                if (days->size() >= kRememberedClockDays) days->clear();
                const DayOfClock day = astro::ClockMayChangeBetween(at(0), at(kMinutesPerDay - 1))
                                           ? DayOfClock::Changes
                                           : astro::IsDaylightSaving(at(0)) ? DayOfClock::Summer : DayOfClock::Winter;
                found = days->emplace(key, day).first;
            }
            if (found->second != DayOfClock::Changes) return found->second == DayOfClock::Summer;
            return astro::IsDaylightSaving(at(minuteOfDay));
        };
    }
    return clock;
}

std::string PageTitle(int calendarType, const std::string& title, calc::Date date, const std::string& monthName,
                      int firstMonth)
{
    if (!title.empty() || calendarType == Week) return title;
    if (calendarType == HalfYear || calendarType == Year) {
        const int months = calendarType == Year ? kYearMonths : kHalfYearMonths;
        const pages::YearMonth first = pages::RunStart(date, firstMonth, months);
        const pages::YearMonth last = pages::ColumnMonth(first, months - 1);
        const std::string year = std::to_string(first.Year);
        return first.Year == last.Year ? year : year + "/" + std::to_string(last.Year);
    }
    return monthName + " " + std::to_string(date.Year);
}

namespace {

bool IsCalendarType(int calendarType) { return calendarType >= HalfYear && calendarType <= Year; }

// The page of `date` with the title that the request gives it.
std::unique_ptr<pages::DavokCal> PageOf(const PrintRequest& request, calc::Date date, platform::PageTarget& target,
                                        const pages::PageTexts& texts)
{
    const int calendarType = request.Options.CalendarType;
    const int monthIndex = calc::IsValidDate(date) ? date.Month - 1 : 0;
    const std::string title =
        PageTitle(calendarType, request.Title, date, texts.MonthNames[monthIndex], request.Options.FirstMonth);
    return MakePage(calendarType, title, date, target, PageOptionsOf(request.Options), texts);
}

// The period of the page of `date`, as the page itself has it.
pages::Period PeriodOfPage(const PrintRequest& request, calc::Date date)
{
    const pages::PageOptions options = PageOptionsOf(request.Options);
    switch (request.Options.CalendarType) {
    case HalfYear: return pages::HalfYearCal::PeriodOf(date, options);
    case Month: return pages::MonthCal::PeriodOf(date);
    case Week: return pages::WeekCal::PeriodOf(date, options);
    case MonthBox: return pages::MonthBoxCal::PeriodOf(date);
    case Year: return pages::YearCal::PeriodOf(date, options);
    }
    return {date, date};
}

std::optional<std::vector<calc::Date>> DatesOfPages(const PrintRequest& request)
{
    if (!IsCalendarType(request.Options.CalendarType)) return std::nullopt;
    const int count = std::clamp(request.PageCount, 1, calc::kMaxJobPages);
    std::vector<calc::Date> dates{request.JobDate};
    while (static_cast<int>(dates.size()) < count) {
        const calc::Date end = PeriodOfPage(request, dates.back()).End;
        const calc::Date next = calc::AddDays(end, 1);
        if (next.Year > calc::kLastJobYear) return std::nullopt;
        dates.push_back(next);
    }
    return dates;
}

// The marked days of the page of `date`: the holidays evaluated for its own year, within its period.
holidays::HolidayRequest HolidayRequestOf(const PrintRequest& request, calc::Date date, const pages::DavokCal& page)
{
    holidays::HolidayRequest holidays;
    holidays.FilePath = request.HolidayFilePath;
    holidays.SetName = request.Options.Holidays;
    holidays.JobYear = date.Year;
    holidays.Start = page.Start();
    holidays.End = page.End();
    holidays.PaintSaturdays = request.Options.PaintSaturdays;
    holidays.PaintSundays = request.Options.PaintSundays;
    holidays.Clock = PageClock(request.Options.TimeZone, request.Options.UseDST);
    return holidays;
}

// One page of the job, exactly as it would be alone: the holidays evaluated for its own
// date's year and period, the moons of its period.
void PrintPage(const PrintRequest& request, calc::Date date, platform::PageTarget& target,
               const pages::PageTexts& texts, const platform::Font& font,
               const std::function<void(bool enabled)>& setPrintEnabled, const LiveCalendars& calendars)
{
    const std::unique_ptr<pages::DavokCal> page = PageOf(request, date, target, texts);
    PrepareCanvas(target, font);
    holidays::HolidayRequest holidays = HolidayRequestOf(request, date, *page);
    holidays.KeptCopy = KeptCopyReader(calendars);
    holidays::LoadHolidays(holidays, page->HolidayList);
    astro::ComputeMoonPhases(page->Start(), page->End(), request.Options.TimeZone, request.Options.UseDST,
                             page->MoonPhaseList);
    pages::RenderPage(*page, setPrintEnabled);
}

}  // namespace

std::optional<std::vector<calc::Date>> PageDates(const PrintRequest& request) { return DatesOfPages(request); }

std::optional<JobPeriod> PeriodOfJob(const PrintRequest& request)
{
    const std::optional<std::vector<calc::Date>> dates = DatesOfPages(request);
    if (!dates) return std::nullopt;
    return JobPeriod{PeriodOfPage(request, dates->front()).Start, PeriodOfPage(request, dates->back()).End};
}

std::unique_ptr<FetchesAhead> FetchJobCalendarsAhead(const PrintRequest& request)
{
    const std::optional<JobPeriod> period = PeriodOfJob(request);
    if (!period) return nullptr;
    return FetchesAhead::Start(request.HolidayFilePath, request.Options.Holidays, period->Start, period->End);
}

namespace {

// The dates of the pages that are drawn, in the order in which they are drawn.
std::vector<calc::Date> DrawnPages(const PageSelection& request, const std::vector<calc::Date>& dates)
{
    const auto first = static_cast<std::size_t>(std::clamp(request.FirstPage, 1, static_cast<int>(dates.size())));
    std::vector<calc::Date> selected(dates.begin() + static_cast<std::ptrdiff_t>(first - 1), dates.end());
    if (request.Reverse) std::reverse(selected.begin(), selected.end());
    const int copies = std::clamp(request.Copies, 1, kMaxDrawnCopies);
    std::vector<calc::Date> drawn;
    drawn.reserve(selected.size() * static_cast<std::size_t>(copies));
    if (request.Collate) {
        for (int copy = 0; copy < copies; ++copy) drawn.insert(drawn.end(), selected.begin(), selected.end());
    } else {
        for (const calc::Date& date : selected) drawn.insert(drawn.end(), static_cast<std::size_t>(copies), date);
    }
    return drawn;
}

}  // namespace

std::optional<std::string> PrintCalendar(const PrintRequest& request, platform::PageTarget& target,
                                         const std::function<void(bool enabled)>& setPrintEnabled,
                                         const std::function<void(int page)>& pageDone)
{
    const LanguageTexts language = LoadLanguageTexts(request.LanguageFilePath, request.Options.Language);

    if (!astro::SetDSTOnRule(request.DSTOn)) return std::string(kDSTOnErrorMessage);
    if (!astro::SetDSTOffRule(request.DSTOff)) return std::string(kDSTOffErrorMessage);
    if (!IsCalendarType(request.Options.CalendarType)) return std::string(kNoCalendarTypeMessage);

    const pages::PageTexts texts = PageTextsOf(language);
    const std::optional<std::vector<calc::Date>> dates = DatesOfPages(request);
    const std::optional<JobPeriod> period = PeriodOfJob(request);
    if (!dates || !period) return std::string(kPagesPastLastYearMessage);

    const LiveCalendars calendars = FetchLiveCalendars(request.HolidayFilePath, request.Options.Holidays,
                                                       period->Start, period->End, request.RunFetch);
    if (request.Notice)
        for (const std::string& line : calendars.Messages) request.Notice(line);
    if (calendars.Error) return *calendars.Error;

    const std::vector<calc::Date> drawn = DrawnPages(request.Selection, *dates);
    JobDocument document(target, static_cast<int>(drawn.size()));
    const platform::Font font = target.GetCanvas().GetFont();
    const int pages = static_cast<int>(drawn.size());
    for (int i = 0; i < pages; ++i) {
        try {
            PrintPage(request, drawn[static_cast<std::size_t>(i)], document, texts, font, setPrintEnabled, calendars);
            if (pageDone) pageDone(i);
        } catch (const calc::EUserError& e) {
            return std::string(e.what());
        } catch (const OutOfMemoryOnPage&) {
            throw;
        } catch (const std::bad_alloc&) {
            throw OutOfMemoryOnPage(i + 1, pages);
        }
    }
    return std::nullopt;
}

std::optional<PageContents> ContentsOfPage(const PrintRequest& request, platform::PageTarget& target)
{
    if (!IsCalendarType(request.Options.CalendarType)) return std::nullopt;
    if (!astro::SetDSTOnRule(request.DSTOn) || !astro::SetDSTOffRule(request.DSTOff)) return std::nullopt;
    const LanguageTexts language = LoadLanguageTexts(request.LanguageFilePath, request.Options.Language);
    const std::unique_ptr<pages::DavokCal> page = PageOf(request, request.JobDate, target, PageTextsOf(language));
    PageContents contents;
    contents.Title = page->Title();
    contents.Start = page->Start();
    contents.End = page->End();
    holidays::HolidayRequest holidays = HolidayRequestOf(request, request.JobDate, *page);
    // The job has just fetched the calendars on servers; their copies are read again.
    holidays.KeptCopy =
        KeptCopyReader(KeptLiveCalendars(request.HolidayFilePath, request.Options.Holidays, page->Start(), page->End()));
    holidays::LoadHolidays(holidays, contents.Days);
    return contents;
}

}  // namespace app
