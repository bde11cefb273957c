// The occurrences of an event's recurrence rule (RRULE), as libical's recurrence
// iterator finds them, kept from page to page: a job of consecutive pages walks each
// rule once, and a rule that repeats daily or weekly in a fixed pattern is asked of
// libical for two of its periods and repeated from there.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <libical/ical.h>

namespace calendars {

// Why a time zone's rule (the RRULE of a STANDARD or DAYLIGHT part) is not used, or
// empty. libical expands a zone's rules from their start to the year asked for, and a
// rule that changes the clock more often than on a few days of the year would make it
// step for hours; real zones change it once or twice a year by yearly rules.
std::string ZoneRuleProblem(const icalrecurrencetype& rule, const icaltimetype& start);

class RuleWalk {
public:
    // `rule` is the event's RRULE property, which outlives the walk (the rule is read from
    // it when libical is asked, not copied: a rule is kilobytes of BY lists); `start` is
    // the event's DTSTART, with its zone.
    RuleWalk(const icalproperty* rule, const icaltimetype& start);
    ~RuleWalk();
    RuleWalk(const RuleWalk&) = delete;
    RuleWalk& operator=(const RuleWalk&) = delete;

    // Appends the occurrences whose written day is in firstDay ... lastDay, in order,
    // as libical writes them, and sets `cost` to what the period costs: the occurrences
    // in it, and for a rule with COUNT those before it as well. Both depend on the rule
    // and the period only, not on the periods asked before. False, with `why`, for a
    // rule that is not followed (it repeats within the day, names no day that exists or
    // cannot be read) or that costs more than kMaxRecurrenceSteps for the period.
    bool Occurrences(int64_t firstDay, int64_t lastDay, std::vector<icaltimetype>& out, int64_t& cost,
                     std::string& why);

private:
    bool Walk(int64_t firstDay, int64_t lastDay, std::vector<icaltimetype>& out, int64_t& cost, std::string& why);
    bool EveryMonth(int64_t firstDay, int64_t lastDay, std::vector<icaltimetype>& out, int64_t& cost) const;
    bool EveryYear(int64_t firstDay, int64_t lastDay, std::vector<icaltimetype>& out, int64_t& cost) const;
    bool Repeat(int64_t firstDay, int64_t lastDay, std::vector<icaltimetype>& out, int64_t& cost, std::string& why);
    void LearnPattern();
    void LearnLast();
    bool BeforeCut(const icaltimetype& time) const;
    void Restart(int64_t firstDay);
    icaltimetype NextOf(icalrecur_iterator* iterator) const;

    icalrecurrencetype Rule() const;

    const icalproperty* property_;
    int count_ = 0;           // the rule's COUNT, or 0
    icaltimetype until_{};    // its UNTIL
    bool plainYearly_ = false;  // yearly, without BY parts: on DTSTART's month and day
    bool everyYear_ = false;    // and every year, for ever: see EveryYear
    int monthDay_ = 0;          // the day of a rule every month, for ever, or (see EveryMonth)
    int weekdayPosition_ = 0;   // the numbered weekday of one: its position
    int weekday_ = 0;           // and weekday (1 = Sunday, as libical counts)
    icaltimetype start_;
    int64_t startDay_ = 0;
    std::string problem_;  // why the rule is never followed, or empty
    bool keepsTime_ = false;  // every occurrence has DTSTART's time of day

    // A rule followed step by step: the iterator stands after found_'s last occurrence,
    // and found_ holds every occurrence from the day from_ on.
    icalrecur_iterator* iterator_ = nullptr;
    int64_t from_ = 0;
    int64_t index_ = 0;  // the occurrences the iterator gave
    bool ended_ = false;
    std::vector<icaltimetype> found_;

    // A rule that repeats every period_ days from its second period on.
    int64_t period_ = 0;
    bool patternKnown_ = false;
    bool finite_ = false;                  // it ends within its first two periods
    std::vector<icaltimetype> first_;      // the occurrences of the first period
    std::vector<icaltimetype> pattern_;    // those of the second, repeated
    bool lastKnown_ = false;
    bool hasLast_ = false;
    icaltimetype last_{};                  // the last occurrence before UNTIL
    int64_t cutDay_ = 0;                   // without one: no occurrence from this day on
};

}  // namespace calendars
