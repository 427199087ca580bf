#pragma once

// Random numbers and calendar arithmetic for orvane-demo. Both are our own integer code so
// that a seed gives the same rows on every machine and with every library version (the
// standard distributions are free to change their algorithms).

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace orvane::demo {

inline std::uint64_t SplitMix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// xoshiro256**, seeded through splitmix64. Each table draws from its own stream, so that
// changing the number of exams, say, leaves the consultations as they were.
class DemoRandom {
public:
    DemoRandom(std::uint64_t seed, std::uint64_t stream) {
        std::uint64_t state = seed ^ (stream * 0xD1B54A32D192ED03ull);
        for (auto& word : s_) word = SplitMix64(state);
    }

    std::uint64_t Next() {
        const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
        const std::uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = Rotl(s_[3], 45);
        return result;
    }

    // Uniform in [0, n); n > 0. The multiply-shift bias is far below anything visible here.
    std::uint64_t Below(std::uint64_t n) {
        return static_cast<std::uint64_t>((static_cast<unsigned __int128>(Next()) * n) >> 64);
    }
    // Uniform in [low, high], both included.
    int Between(int low, int high) {
        return low + static_cast<int>(Below(static_cast<std::uint64_t>(high - low + 1)));
    }
    bool Percent(int percent) { return Below(100) < static_cast<std::uint64_t>(percent); }

    template <typename T, std::size_t N>
    const T& Pick(const T (&items)[N]) {
        return items[Below(N)];
    }

private:
    static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    std::uint64_t s_[4];
};

// Draws indexes by integer weight, each at most once (a Fenwick tree of the weights left), so
// that thousands of draws from thousands of items stay fast.
class WeightedUrn {
public:
    explicit WeightedUrn(std::vector<std::uint64_t> weights) : weights_(std::move(weights)) {
        tree_.assign(weights_.size() + 1, 0);
        for (std::size_t i = 1; i <= weights_.size(); ++i) {
            tree_[i] += weights_[i - 1];
            total_ += weights_[i - 1];
            const std::size_t parent = i + (i & (~i + 1));
            if (parent <= weights_.size()) tree_[parent] += tree_[i];
        }
        while (top_ * 2 <= weights_.size()) top_ *= 2;
    }

    bool Empty() const { return total_ == 0; }

    // Only while not Empty().
    std::size_t Draw(DemoRandom& random) {
        std::uint64_t rest = random.Below(total_);
        std::size_t position = 0;
        for (std::size_t step = weights_.empty() ? 0 : top_; step > 0; step /= 2) {
            if (position + step <= weights_.size() && tree_[position + step] <= rest) {
                position += step;
                rest -= tree_[position];
            }
        }
        const std::uint64_t weight = weights_[position];
        for (std::size_t i = position + 1; i <= weights_.size(); i += i & (~i + 1)) tree_[i] -= weight;
        total_ -= weight;
        weights_[position] = 0;
        return position;
    }

private:
    std::vector<std::uint64_t> weights_;
    std::vector<std::uint64_t> tree_;  // 1-based
    std::uint64_t total_ = 0;
    std::size_t top_ = 1;
};

// Days since 1970-01-01 (proleptic Gregorian), after H. Hinnant's civil calendar algorithms.
inline int DaysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

struct CivilDate {
    int year;
    int month;
    int day;
};

inline CivilDate CivilFromDays(int z) {
    z += 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = z - era * 146097;
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    const int d = doy - (153 * mp + 2) / 5 + 1;
    const int m = mp < 10 ? mp + 3 : mp - 9;
    return {yoe + era * 400 + (m <= 2), m, d};
}

// 0 Sunday .. 6 Saturday.
inline int WeekDay(int days) { return ((days % 7) + 7 + 4) % 7; }

inline bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The same day `years` earlier; 29 February becomes 28 February in a common year.
inline int YearsBefore(int days, int years) {
    CivilDate c = CivilFromDays(days);
    c.year -= years;
    if (c.month == 2 && c.day == 29 && !IsLeap(c.year)) c.day = 28;
    return DaysFromCivil(c.year, c.month, c.day);
}

// The stored form of a date: ISO "yyyy-MM-dd".
inline std::string IsoDate(int days) {
    const CivilDate c = CivilFromDays(days);
    char text[16];
    text[0] = static_cast<char>('0' + c.year / 1000 % 10);
    text[1] = static_cast<char>('0' + c.year / 100 % 10);
    text[2] = static_cast<char>('0' + c.year / 10 % 10);
    text[3] = static_cast<char>('0' + c.year % 10);
    text[4] = '-';
    text[5] = static_cast<char>('0' + c.month / 10);
    text[6] = static_cast<char>('0' + c.month % 10);
    text[7] = '-';
    text[8] = static_cast<char>('0' + c.day / 10);
    text[9] = static_cast<char>('0' + c.day % 10);
    return std::string(text, 10);
}

}  // namespace orvane::demo
