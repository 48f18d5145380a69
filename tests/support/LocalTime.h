#pragma once

#include <chrono>
#include <ctime>

namespace brikon::test {

// The moment this machine's clock shows the given local date and time; the
// score post's boundary is made from local time, so its tests start from it.
inline std::chrono::system_clock::time_point LocalTime(int year, int month, int day, int hour, int minute, int second,
                                                       int millisecond) {
    constexpr int CalendarBaseYear = 1900;
    std::tm calendar{};
    calendar.tm_year = year - CalendarBaseYear;
    calendar.tm_mon = month - 1;
    calendar.tm_mday = day;
    calendar.tm_hour = hour;
    calendar.tm_min = minute;
    calendar.tm_sec = second;
    calendar.tm_isdst = -1;  // whatever the zone's rule says for that day
    return std::chrono::system_clock::from_time_t(std::mktime(&calendar)) + std::chrono::milliseconds(millisecond);
}

}  // namespace brikon::test
