// The library's convertMany on the lines of a file, on one thread and on one per core: the
// conversion itself, without the Python objects that nurukata.convert_many makes of its records.
// Prints {"one": [seconds...], "all": [seconds...], "lines": N} as JSON.
// Usage: convert_many LINES_FILE [ROUNDS]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "nurukata/nurukata.h"

namespace {

double secondsOf(const std::vector<std::string_view>& dates, unsigned jobs) {
    const auto start = std::chrono::steady_clock::now();
    const nurukata::Records records = nurukata::convertMany(dates, jobs);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (records.size() != dates.size()) std::exit(1);
    return seconds;
}

std::string list(const std::vector<double>& times) {
    std::string text = "[";
    for (const double t : times) text += (text.size() > 1 ? ", " : "") + std::to_string(t);
    return text + "]";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    std::ifstream in(argv[1], std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    const std::vector<std::string_view> dates(lines.begin(), lines.end());
    const int rounds = argc > 2 ? std::stoi(argv[2]) : 5;
    std::vector<double> one, all;
    secondsOf(dates, 1);  // warms the caches, not counted
    for (int r = 0; r < rounds; ++r) {  // in turns, so that a busy spell falls on both alike
        one.push_back(secondsOf(dates, 1));
        all.push_back(secondsOf(dates, 0));
    }
    std::printf("{\"lines\": %zu, \"one\": %s, \"all\": %s}\n", dates.size(), list(one).c_str(), list(all).c_str());
}
