#include "cli/command_line.h"

#include <QRegularExpression>
#include <algorithm>

namespace app {

void ParseOrThrow(QCommandLineParser& parser, const char* command, const QStringList& arguments)
{
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // The parser takes the first argument for the program's name.
    const QStringList withName = QStringList{QStringLiteral("davok %1").arg(QLatin1String(command))} + arguments;
    if (!parser.parse(withName)) throw UsageError{parser.errorText()};
}

QString RequiredValue(const QCommandLineParser& parser, const QString& name)
{
    if (!parser.isSet(name)) throw UsageError{QStringLiteral("--%1 is required").arg(name)};
    return parser.value(name);
}

void RejectPositionals(const QCommandLineParser& parser)
{
    if (!parser.positionalArguments().isEmpty())
        throw UsageError{QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first())};
}

calc::Date ParseDate(const QString& optionName, const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    const auto match = pattern.match(text);
    if (match.hasMatch()) {
        const calc::Date date{static_cast<int16_t>(match.captured(1).toInt()),
                              static_cast<int16_t>(match.captured(2).toInt()),
                              static_cast<int16_t>(match.captured(3).toInt())};
        if (date.Year >= 1 && calc::IsValidDate(date)) return date;
    }
    throw UsageError{QStringLiteral("%1: '%2' is not a date; write YYYY-MM-DD").arg(optionName, text)};
}

int16_t ParseNumber(const QString& optionName, const QString& text, int min, int max)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < min || value > max)
        throw UsageError{QStringLiteral("%1: '%2' is not a whole number from %3 to %4").arg(optionName, text).arg(min).arg(max)};
    return static_cast<int16_t>(value);
}

QString FormatDate(calc::Date date)
{
    return QStringLiteral("%1-%2-%3")
        .arg(date.Year, 4, 10, QLatin1Char('0'))
        .arg(date.Month, 2, 10, QLatin1Char('0'))
        .arg(date.Day, 2, 10, QLatin1Char('0'));
}

int ReportFailure(std::string message)
{
    std::replace(message.begin(), message.end(), '\r', '\n');
    std::cerr << message << "\n";
    return ExitFailure;
}

QString UsageText()
{
    return QStringLiteral(
        "Usage: davok [COMMAND [OPTIONS]]\n"
        "\n"
        "Without a command, davok starts the calendar printer.\n"
        "\n"
        "Commands (they need no display):\n"
        "  eval YEAR PHRASE       evaluate a date phrase for a year, one line per step\n"
        "  holidays --file PATH --set NAME --from YYYY-MM-DD --to YYYY-MM-DD\n"
        "           [--year YYYY] [--paint-saturdays] [--no-paint-sundays]\n"
        "                         list the marked days of a holiday set in a period\n"
        "  moons --from YYYY-MM-DD --to YYYY-MM-DD [--tz N] [--no-dst]\n"
        "           [--dst-on RULE] [--dst-off RULE]\n"
        "                         list the moon phases of a period in local time\n"
        "  render --type halfyear|month|week|monthbox --date YYYY-MM-DD [--title TEXT]\n"
        "           [--size WxH] --output FILE.png|FILE.pdf [settings options]\n"
        "                         draw the page: PNG as the preview shows it (1024x768),\n"
        "                         PDF as it is printed (600 dpi, the default paper)\n"
        "  print --type ... --date YYYY-MM-DD [--title TEXT] [settings options]\n"
        "                         print the page on the default printer\n"
        "  --help                 show this text\n"
        "\n"
        "Settings options override DAVOK.INI for one run: --dir DIR (where DAVOK.INI,\n"
        "DAVOK.LNG and DAVOK.HOL are read; by default each is the user's copy when there\n"
        "is one, else the program's, as man davok says under FILES),\n"
        "--language NAME, --holidays SET, --time-zone N, --dst-on RULE, --dst-off RULE,\n"
        "and 0 or 1 for --paint-sundays, --paint-saturdays, --paint-holidays,\n"
        "--print-quotes, --print-week-numbers, --print-moons, --print-times, --use-dst,\n"
        "--sundays-first.\n"
        "\n"
        "An option takes its value as the next argument or after '=' (--tz -5, --tz=-5).\n"
        "Put -- before a PHRASE that begins with '-'.\n"
        "Exit status: 0 done, 1 the command failed, 2 a bad option or value.\n");
}

}  // namespace app
