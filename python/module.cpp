// nurukata._nurukata: the library (api/include/nurukata/) for Python. Records become dicts keyed by
// the converter's column names, each value the converter's text, with the Gregorian and Julian
// dates also as datetime.date; the table of eras becomes dicts of Python values. What the package
// adds in Python (convert_series, the docstrings of the package) is in nurukata/__init__.py.

#include <pybind11/pybind11.h>

#include <datetime.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "nurukata/nurukata.h"

namespace py = pybind11;

namespace {

// --- Python strings of the records' fields ---------------------------------------------------

py::str textOf(std::string_view text) { return py::reinterpret_steal<py::str>(PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "replace")); }

// The str of UTF-8 text as the records hold it: well-formed, for the core writes it so, and
// nearly always of the Basic Multilingual Plane (kanji, kana, ASCII). Decoded here straight into
// the str's own characters, which Python's general decoder, writing through a buffer that it
// widens as it meets wider characters, takes several times as long to do; anything else (a
// character outside the plane, a byte that is not UTF-8) goes to that decoder.
PyObject* decodedText(std::string_view text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t characters = 0;
    bool ascii = true, wide = false;  // wide: a character from U+0100, which makes the str two bytes a character
    for (std::size_t i = 0; i < n; ++characters) {
        const unsigned char b = bytes[i];
        if (b < 0x80) {
            ++i;
        } else if (b >= 0xC2 && b < 0xE0 && i + 1 < n && (bytes[i + 1] & 0xC0) == 0x80) {
            ascii = false;
            wide |= b >= 0xC4;
            i += 2;
        } else if (b >= 0xE0 && b < 0xF0 && i + 2 < n && (bytes[i + 1] & 0xC0) == 0x80 && (bytes[i + 2] & 0xC0) == 0x80 &&
                   (b != 0xE0 || bytes[i + 1] >= 0xA0) && (b != 0xED || bytes[i + 1] < 0xA0)) {
            ascii = false;
            wide = true;
            i += 3;
        } else {
            return PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(n), "replace");
        }
    }
    // Python keeps a str in the narrowest form its characters allow, and compares strs so: one of
    // U+0080 .. U+00FF and ASCII alone is left to its decoder.
    if (!ascii && !wide) return PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(n), "replace");
    PyObject* made = PyUnicode_New(static_cast<Py_ssize_t>(characters), ascii ? 0x7F : 0xFFFF);
    if (made == nullptr || ascii) {
        if (made != nullptr) std::memcpy(PyUnicode_1BYTE_DATA(made), bytes, n);
        return made;
    }
    Py_UCS2* to = PyUnicode_2BYTE_DATA(made);
    for (std::size_t i = 0; i < n;) {
        const unsigned char b = bytes[i];
        if (b < 0x80) {
            *to++ = b;
            i += 1;
        } else if (b < 0xE0) {
            *to++ = static_cast<Py_UCS2>((b & 0x1F) << 6 | (bytes[i + 1] & 0x3F));
            i += 2;
        } else {
            *to++ = static_cast<Py_UCS2>((b & 0x0F) << 12 | (bytes[i + 1] & 0x3F) << 6 | (bytes[i + 2] & 0x3F));
            i += 3;
        }
    }
    return made;
}

// Most fields of a record are one of few texts (a cycle name, a weekday, a calendar system, a small
// number): the str of each is made once and shared, so that converting many dates makes a str
// only for what differs from record to record. A direct-mapped table: a text that meets another
// in its slot replaces it.
class SharedTexts {
public:
    PyObject* get(std::string_view text) {
        if (text.size() > maxBytes) return decodedText(text);
        Key key{};
        std::memcpy(key.words.data(), text.data(), text.size());
        key.length = text.size();
        Entry& entry = entries_[key.hash() & (entries_.size() - 1)];
        if (entry.object == nullptr || entry.key != key) {
            PyObject* made = decodedText(text);
            if (made == nullptr) return nullptr;
            Py_XDECREF(entry.object);
            entry.object = made;
            entry.key = key;
        }
        Py_INCREF(entry.object);
        return entry.object;
    }

private:
    static constexpr std::size_t maxBytes = 24;
    // A text of up to maxBytes as three words, zero after its end, and its length: compared and
    // hashed a word at a time.
    struct Key {
        std::array<std::uint64_t, maxBytes / 8> words;
        std::size_t length;
        std::size_t hash() const {
            std::uint64_t h = length * 0x9E3779B97F4A7C15u;
            for (const std::uint64_t w : words) h = (h ^ w) * 0xFF51AFD7ED558CCDu;
            return static_cast<std::size_t>(h ^ (h >> 32));
        }
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct Entry {
        PyObject* object = nullptr;
        Key key{};
    };
    std::array<Entry, 4096> entries_{};  // never freed: the module lives as long as the interpreter
};

SharedTexts& sharedTexts() {
    static SharedTexts* texts = new SharedTexts;
    return *texts;
}

// --- dates ------------------------------------------------------------------------------------

bool isGregorianDate(const nurukata::CivilDate& d) {
    constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (d.year < 1 || d.year > 9999 || d.month < 1 || d.month > 12 || d.day < 1) return false;
    const bool leap = d.year % 4 == 0 && (d.year % 100 != 0 || d.year % 400 == 0);
    return d.day <= lengths[d.month - 1] + (d.month == 2 && leap ? 1 : 0);
}

// A date as datetime.date, or None where Python's calendar has no such day (a Julian 29 February
// of a year that is no Gregorian leap year).
PyObject* dateObject(const std::optional<nurukata::CivilDate>& d) {
    if (!d || !isGregorianDate(*d)) Py_RETURN_NONE;
    return PyDate_FromDate(d->year, d->month, d->day);
}

std::optional<nurukata::CivilDate> isoDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const auto number = [&](std::size_t at, std::size_t length) {
        int n = 0;
        for (std::size_t i = at; i < at + length; ++i) n = n * 10 + (text[i] - '0');
        return n;
    };
    return nurukata::CivilDate{number(0, 4), number(5, 2), number(8, 2)};
}

// --- keys -------------------------------------------------------------------------------------

// The keys of a record's dict: the converter's columns, then the dates as datetime.date.
constexpr std::string_view gregorianDateKey = "gregorian_date", julianDateKey = "julian_date";

struct Keys {
    std::vector<py::object> columns;  // interned, in the order of nurukata::columns()
    // Whether a column's texts differ from record to record (the input, the dates, the note), so
    // that sharing them would only push the shared ones out.
    std::vector<bool> own;
    std::size_t gregorian = 0, julian = 0;
    // The str of a record's field in column `c`.
    PyObject* text(std::size_t c, std::string_view field) const { return own[c] ? decodedText(field) : sharedTexts().get(field); }
    py::object gregorianDate, julianDate, line, column;
};

const Keys& keys() {
    static const Keys* made = [] {
        auto* k = new Keys;
        const auto names = nurukata::columns();
        for (std::size_t i = 0; i < names.size(); ++i) {
            k->columns.push_back(py::reinterpret_steal<py::object>(PyUnicode_InternFromString(std::string(names[i]).c_str())));
            constexpr std::string_view ownColumns[] = {"input", "japanese", "gregorian", "julian", "jdn", "note"};
            k->own.push_back(std::find(std::begin(ownColumns), std::end(ownColumns), names[i]) != std::end(ownColumns));
            if (names[i] == "gregorian") k->gregorian = i;
            if (names[i] == "julian") k->julian = i;
        }
        k->gregorianDate = py::reinterpret_steal<py::object>(PyUnicode_InternFromString(gregorianDateKey.data()));
        k->julianDate = py::reinterpret_steal<py::object>(PyUnicode_InternFromString(julianDateKey.data()));
        k->line = py::reinterpret_steal<py::object>(PyUnicode_InternFromString("line"));
        k->column = py::reinterpret_steal<py::object>(PyUnicode_InternFromString("column"));
        return k;
    }();
    return *made;
}

// Sets d[key] = value, taking the reference to `value`.
void setTaking(PyObject* dict, PyObject* key, PyObject* value) {
    if (value == nullptr) throw py::error_already_set();
    const int failed = PyDict_SetItem(dict, key, value);
    Py_DECREF(value);
    if (failed != 0) throw py::error_already_set();
}

// --- records as dicts -------------------------------------------------------------------------

// Anything that gives a record's fields by column: a Record, or one of Records.
template <typename Field>
void fillRecordDict(PyObject* dict, std::size_t columns, Field&& field) {
    const Keys& k = keys();
    for (std::size_t c = 0; c < columns; ++c) setTaking(dict, k.columns[c].ptr(), k.text(c, field(c)));
    setTaking(dict, k.gregorianDate.ptr(), dateObject(isoDate(field(k.gregorian))));
    setTaking(dict, k.julianDate.ptr(), dateObject(isoDate(field(k.julian))));
}

// A dict with room for a record's keys, so that filling it does not grow it.
py::dict newRecordDict() {
    PyObject* dict = _PyDict_NewPresized(static_cast<Py_ssize_t>(keys().columns.size() + 2));
    if (dict == nullptr) throw py::error_already_set();
    return py::reinterpret_steal<py::dict>(dict);
}

py::dict recordDict(const nurukata::Record& record) {
    py::dict dict = newRecordDict();
    fillRecordDict(dict.ptr(), record.fields.size(), [&](std::size_t c) { return std::string_view(record.fields[c]); });
    return dict;
}

// --- what Python gives ------------------------------------------------------------------------

// The UTF-8 of a str or the bytes of a bytes object, valid while `object` lives. A str that cannot
// be UTF-8 (a lone surrogate, as os.fsdecode leaves an undecodable byte) gives its bytes as
// "surrogatepass" writes them, which the reader refuses as a line of bytes that are not UTF-8, as
// the converter refuses such a line; `keep` then holds them.
std::string_view textArgument(PyObject* object, py::object& keep, std::size_t index = 0, bool many = false) {
    if (PyUnicode_Check(object)) {
        Py_ssize_t size = 0;
        if (const char* utf8 = PyUnicode_AsUTF8AndSize(object, &size)) return {utf8, static_cast<std::size_t>(size)};
        PyErr_Clear();
        keep = py::reinterpret_steal<py::object>(PyUnicode_AsEncodedString(object, "utf-8", "surrogatepass"));
        if (!keep) throw py::error_already_set();
        object = keep.ptr();
    }
    if (PyBytes_Check(object)) return {PyBytes_AS_STRING(object), static_cast<std::size_t>(PyBytes_GET_SIZE(object))};
    const std::string type = Py_TYPE(object)->tp_name;
    if (many) throw py::type_error("item " + std::to_string(index) + " is a " + type + ", not a str or bytes");
    throw py::type_error("a date is a str or bytes, not a " + type);
}

// --- the functions ----------------------------------------------------------------------------

// nurukata.DateError, made when the module is: never freed, as the module is not.
PyObject* dateErrorType = nullptr;

py::dict convert(py::handle date) {
    py::object keep;
    const std::string_view text = textArgument(date.ptr(), keep);
    return recordDict(nurukata::convert(text));
}

py::dict parse(py::handle date) {
    py::object keep;
    const std::string_view text = textArgument(date.ptr(), keep);
    const nurukata::Record record = nurukata::convert(text);
    if (record) return recordDict(record);
    py::object error = py::reinterpret_borrow<py::object>(dateErrorType)(textOf(record.message()));
    error.attr("record") = recordDict(record);
    PyErr_SetObject(dateErrorType, error.ptr());
    throw py::error_already_set();
}

py::str describe(py::handle date) {
    py::object keep;
    const std::string_view text = textArgument(date.ptr(), keep);
    return textOf(nurukata::describe(text).text);
}

// The items converted at a time: their records are held until they are made Python objects.
constexpr std::size_t chunkItems = 1 << 16;

// Appends the dicts of `records` to `list`, or with `columns` (a list for each key, in the order
// of the dict's keys) each field to its list.
void appendRecords(const nurukata::Records& records, PyObject* list, const std::vector<py::list>* columns) {
    const Keys& k = keys();
    const std::size_t count = k.columns.size();
    const auto appendTaking = [](PyObject* to, PyObject* value) {
        if (value == nullptr) throw py::error_already_set();
        const int failed = PyList_Append(to, value);
        Py_DECREF(value);
        if (failed != 0) throw py::error_already_set();
    };
    for (std::size_t i = 0; i < records.size(); ++i) {
        const auto field = [&](std::size_t c) { return records.field(i, c); };
        if (columns == nullptr) {
            py::dict dict = newRecordDict();
            fillRecordDict(dict.ptr(), count, field);
            if (PyList_Append(list, dict.ptr()) != 0) throw py::error_already_set();
            continue;
        }
        for (std::size_t c = 0; c < count; ++c) appendTaking((*columns)[c].ptr(), k.text(c, field(c)));
        appendTaking((*columns)[count].ptr(), dateObject(isoDate(field(k.gregorian))));
        appendTaking((*columns)[count + 1].ptr(), dateObject(isoDate(field(k.julian))));
    }
}

// The threads asked for: None for one per core (0), else a number from 1 (the engine uses no more
// than it gains from).
unsigned threadsOf(py::handle jobs) {
    if (jobs.is_none()) return 0;
    if (!PyLong_Check(jobs.ptr()) || PyBool_Check(jobs.ptr())) throw py::type_error("jobs is an int, or None for one thread per core");
    const long long n = jobs.cast<long long>();
    if (n < 1) throw py::value_error("jobs is a number of threads, 1 or more, or None for one per core");
    return static_cast<unsigned>(std::min<long long>(n, 1 << 16));
}

py::object convertMany(py::iterable dates, py::handle jobs, bool columnar) {
    if (PyUnicode_Check(dates.ptr()) || PyBytes_Check(dates.ptr()))
        throw py::type_error("convert_many() takes an iterable of dates, not one date: for one, convert()");
    const unsigned threads = threadsOf(jobs);
    const Keys& k = keys();
    py::list list;
    std::vector<py::list> lists;
    if (columnar) lists.resize(k.columns.size() + 2);
    std::vector<py::object> held;  // the items of a chunk, whose texts are viewed
    std::vector<std::string_view> texts;
    std::size_t index = 0;
    const auto flush = [&] {
        nurukata::Records records;
        {
            py::gil_scoped_release release;
            records = nurukata::convertMany(texts, threads);
        }
        appendRecords(records, list.ptr(), columnar ? &lists : nullptr);
        held.clear();
        texts.clear();
    };
    for (py::handle item : dates) {
        py::object keep;
        texts.push_back(textArgument(item.ptr(), keep, index++, true));
        held.push_back(keep ? std::move(keep) : py::reinterpret_borrow<py::object>(item));
        if (texts.size() == chunkItems) flush();
    }
    if (!texts.empty()) flush();
    if (!columnar) return list;
    py::dict columns;
    for (std::size_t c = 0; c < k.columns.size(); ++c) columns[k.columns[c]] = lists[c];
    columns[k.gregorianDate] = lists[k.columns.size()];
    columns[k.julianDate] = lists[k.columns.size() + 1];
    return columns;
}

py::dict dayOfJdn(long jdn) { return recordDict(nurukata::day(jdn)); }

py::dict dayOfDate(py::handle date, bool julian) {
    if (!PyDate_Check(date.ptr())) throw py::type_error("day() takes a Julian Day Number, a datetime.date, or a year, month and day");
    const nurukata::CivilDate d{PyDateTime_GET_YEAR(date.ptr()), PyDateTime_GET_MONTH(date.ptr()), PyDateTime_GET_DAY(date.ptr())};
    return recordDict(julian ? nurukata::julianDay(d) : nurukata::gregorianDay(d));
}

py::dict dayOfParts(int year, int month, int day, bool julian) {
    const nurukata::CivilDate d{year, month, day};
    return recordDict(julian ? nurukata::julianDay(d) : nurukata::gregorianDay(d));
}

py::list scan(py::handle text) {
    py::object keep;
    const std::string_view bytes = textArgument(text.ptr(), keep);
    std::vector<nurukata::FoundDate> found;
    {
        py::gil_scoped_release release;
        found = nurukata::scan(bytes);
    }
    const Keys& k = keys();
    py::list all;
    for (const nurukata::FoundDate& date : found) {
        py::dict dict;
        dict[k.line] = date.line;
        dict[k.column] = date.column;
        fillRecordDict(dict.ptr(), date.record.fields.size(), [&](std::size_t c) { return std::string_view(date.record.fields[c]); });
        all.append(dict);
    }
    return all;
}

py::str annotate(py::handle text, bool julian) {
    py::object keep;
    const std::string_view bytes = textArgument(text.ptr(), keep);
    std::string annotated;
    {
        py::gil_scoped_release release;
        annotated = nurukata::annotate(bytes, julian ? nurukata::Reckoning::european : nurukata::Reckoning::gregorian);
    }
    return textOf(annotated);
}

// --- the table of eras ------------------------------------------------------------------------

py::object textOrNone(const std::string& text) { return text.empty() ? py::none() : py::object(textOf(text)); }

py::object dateOrNone(const std::optional<nurukata::CivilDate>& d) { return py::reinterpret_steal<py::object>(dateObject(d)); }

// The values of an era's day, in the order of its columns: era year, lunisolar year, month,
// leap, day, Gregorian, Julian.
std::array<py::object, 7> dayValues(const std::optional<nurukata::EraDay>& day) {
    if (!day) return {py::none(), py::none(), py::none(), py::none(), py::none(), py::none(), py::none()};
    return {py::int_(day->eraYear), py::int_(day->lunarYear), py::int_(day->month), py::bool_(day->leap), py::int_(day->day),
            dateOrNone(day->gregorian), dateOrNone(day->julian)};
}

py::list eras() {
    const auto columns = nurukata::eraColumns();
    static constexpr const char* courts[] = {"main", "north", "south"};
    py::list all;
    for (const nurukata::Era& era : nurukata::eras()) {
        std::vector<py::object> values = {textOf(era.name), textOrNone(era.reading), textOrNone(era.readingLatin),
                                          py::str(courts[static_cast<int>(era.court)])};
        for (const auto& day : {std::optional<nurukata::EraDay>(era.first), era.last}) {
            const auto parts = dayValues(day);
            values.insert(values.end(), parts.begin(), parts.end());
        }
        values.push_back(era.years ? py::object(py::int_(*era.years)) : py::none());
        values.push_back(textOrNone(era.calendarSystem));
        values.push_back(textOrNone(era.note));
        if (values.size() != columns.size()) throw std::logic_error("the table of eras has columns that eras() does not know");
        py::dict dict;
        for (std::size_t i = 0; i < values.size(); ++i) dict[textOf(columns[i])] = values[i];
        all.append(dict);
    }
    return all;
}

py::tuple names(std::span<const std::string_view> list) {
    py::tuple tuple(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) tuple[i] = textOf(list[i]);
    return tuple;
}

}  // namespace

PYBIND11_MODULE(_nurukata, m) {
    PyDateTime_IMPORT;
    if (PyDateTimeAPI == nullptr) throw py::error_already_set();
    m.doc() = "The compiled part of the package nurukata: see help(nurukata).";
    // Each docstring begins with its signature as Python writes one, which pybind11 would write in
    // C++'s types ("date: handle").
    py::options options;
    options.disable_function_signatures();

    dateErrorType = PyErr_NewExceptionWithDoc(
        "nurukata.DateError",
        "A date that does not read, or names no day. str(error) is the message, as nurukata-convert\n"
        "writes it; error.record is the record of the date, with status 'error'.",
        PyExc_ValueError, nullptr);
    if (dateErrorType == nullptr) throw py::error_already_set();
    m.attr("DateError") = py::reinterpret_borrow<py::object>(dateErrorType);

    m.def("convert", &convert, py::arg("date"),
          "convert(date: str | bytes) -> dict\n\n"
          "The record of one date, as nurukata-convert writes it: a dict keyed by the converter's\n"
          "columns (nurukata.columns), every value a str, and 'gregorian_date' and 'julian_date' as\n"
          "datetime.date (None for an error, and for a Julian 29 February that Python's calendar\n"
          "lacks). A date that does not read gives its record with status 'error' and the message in\n"
          "'note'.\n\n"
          ">>> nurukata.convert('天正十年六月二日')['gregorian']\n'1582-07-01'");
    m.def("parse", &parse, py::arg("date"),
          "parse(date: str | bytes) -> dict\n\n"
          "convert(), but a date that does not read raises nurukata.DateError (a ValueError) with\n"
          "the message.");
    m.def("describe", &describe, py::arg("date"),
          "describe(date: str | bytes) -> str\n\n"
          "The converter's text format for a date: the conversion sentence, or the message.");
    m.def("convert_many", &convertMany, py::arg("dates"), py::kw_only(), py::arg("jobs") = py::none(), py::arg("columnar") = false,
          "convert_many(dates: Iterable[str | bytes], *, jobs: int | None = None, columnar: bool = False)\n"
          "    -> list[dict] | dict[str, list]\n\n"
          "The records of many dates (any iterable of str or bytes), in their order: a list of\n"
          "dicts as convert() gives them, or with columnar=True one dict of lists, keyed alike.\n"
          "The dates are converted on `jobs` threads (None: one for each core) by the converter's\n"
          "engine, without the GIL; the records are the same for any number of threads.");
    m.def("day", &dayOfJdn, py::arg("jdn"),
          "day(jdn: int) -> dict\n"
          "day(date: datetime.date, *, julian: bool = False) -> dict\n"
          "day(year: int, month: int, day: int, *, julian: bool = False) -> dict\n\n"
          "The record of a day: by its Julian Day Number, by a datetime.date (proleptic Gregorian), or\n"
          "by a year, month and day; julian=True reads the date as a Julian one. The record's input\n"
          "is the date as convert() reads it ('1582-07-01', 'J1582-06-21').");
    m.def("day", &dayOfDate, py::arg("date"), py::kw_only(), py::arg("julian") = false);
    m.def("day", &dayOfParts, py::arg("year"), py::arg("month"), py::arg("day"), py::kw_only(), py::arg("julian") = false);
    m.def("scan", &scan, py::arg("text"),
          "scan(text: str | bytes) -> list[dict]\n\n"
          "Every date of a text, as nurukata-convert --scan finds them: a list of dicts, each with\n"
          "'line' and 'column' (1-based, in characters) and then the keys of convert().");
    m.def("annotate", &annotate, py::arg("text"), py::kw_only(), py::arg("julian") = false,
          "annotate(text: str | bytes, *, julian: bool = False) -> str\n\n"
          "The text with each date's other date after it in 〔〕, as nurukata-convert --annotate\n"
          "writes it; julian=True gives a Japanese date the date Europe used (Julian to 1582-10-04,\n"
          "named: 〔ユリウス暦1582年6月21日〕).");
    m.def("eras", &eras,
          "eras() -> list[dict]\n\n"
          "The table of eras, as nurukata-convert --eras writes it: a dict for each era in its line,\n"
          "keyed by nurukata.era_columns, with int, bool and datetime.date values, None where the era\n"
          "has nothing.");
    m.attr("columns") = names(nurukata::columns());
    m.attr("era_columns") = names(nurukata::eraColumns());
    m.attr("__version__") = nurukata::version();
}
