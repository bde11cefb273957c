#include "shell/print_job.h"

#include <memory>

#include "shell/language.h"
#include "astro/daylight_saving.h"
#include "astro/julian.h"
#include "astro/moon_period.h"
#include "calc/user_error.h"
#include "holidays/holiday_file.h"
#include "pages/half_year_cal.h"
#include "pages/month_box_cal.h"
#include "pages/month_cal.h"
#include "pages/week_cal.h"

namespace app {
namespace {

enum CalendarType { HalfYear = 1, Month = 2, Week = 3, MonthBox = 4 };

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
    }
    return nullptr;
}

// The drawing state that every page starts from: black solid pen, clear brush, Times.
void PrepareCanvas(platform::PageTarget& target)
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
    platform::Font font = canvas.GetFont();
    font.Name = "Times New Roman";
    canvas.SetFont(font);
}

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

holidays::LocalClock PageClock(int16_t timeZone, bool useDST)
{
    holidays::LocalClock clock;
    clock.TimeZoneHours = timeZone;
    if (useDST) {
        clock.IsDaylightSaving = [](calc::Date date, int minuteOfDay) {
            const long double day = date.Day + minuteOfDay / (24.0L * 60.0L);
            return astro::IsDaylightSaving(astro::JulianDay(date.Year, date.Month, day));
        };
    }
    return clock;
}

std::string PageTitle(int calendarType, const std::string& title, calc::Date date, const std::string& monthName)
{
    if (!title.empty() || calendarType == Week) return title;
    const std::string year = std::to_string(date.Year);
    if (calendarType == HalfYear) return year;
    return monthName + " " + year;
}

std::optional<std::string> PrintCalendar(const PrintRequest& request, platform::PageTarget& target,
                                         const std::function<void(bool enabled)>& setPrintEnabled)
{
    const LanguageTexts language = LoadLanguageTexts(request.LanguageFilePath, request.Options.Language);

    if (!astro::SetDSTOnRule(request.DSTOn)) return std::string(kDSTOnErrorMessage);
    if (!astro::SetDSTOffRule(request.DSTOff)) return std::string(kDSTOffErrorMessage);

    const int calendarType = request.Options.CalendarType;
    if (calendarType < HalfYear || calendarType > MonthBox) return std::string(kNoCalendarTypeMessage);

    const calc::Date date = request.JobDate;
    const int monthIndex = calc::IsValidDate(date) ? date.Month - 1 : 0;
    const std::string title = PageTitle(calendarType, request.Title, date, language.MonthNames[monthIndex]);
    const std::unique_ptr<pages::DavokCal> page =
        MakePage(calendarType, title, date, target, PageOptionsOf(request.Options), PageTextsOf(language));

    PrepareCanvas(target);
    try {
        holidays::HolidayRequest holidays;
        holidays.FilePath = request.HolidayFilePath;
        holidays.SetName = request.Options.Holidays;
        holidays.JobYear = date.Year;
        holidays.Start = page->Start();
        holidays.End = page->End();
        holidays.PaintSaturdays = request.Options.PaintSaturdays;
        holidays.PaintSundays = request.Options.PaintSundays;
        holidays.Clock = PageClock(request.Options.TimeZone, request.Options.UseDST);
        holidays::LoadHolidays(holidays, page->HolidayList);
        astro::ComputeMoonPhases(page->Start(), page->End(), request.Options.TimeZone, request.Options.UseDST,
                                 page->MoonPhaseList);
        pages::RenderPage(*page, setPrintEnabled);
    } catch (const calc::EUserError& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

}  // namespace app
