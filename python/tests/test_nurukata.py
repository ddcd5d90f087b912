"""The Python module as its users call it: a table of cases for each function, with facts from
outside; and its records judged by nurukata-convert itself, run as a program, for every form of
the README's table, errors, running text and the table of eras."""

import ast
import datetime
import doctest
import pathlib
import pydoc
import re
import threading

import pytest

import nurukata
from conftest import SOURCE, converter_records, run_converter

DATE_KEYS = ("gregorian_date", "julian_date")


def readme_forms(readme):
    """The forms in the first column of the README's table of what the finder reads."""
    table = readme[readme.index("| you type |"):]
    table = table[: table.index("\n\n")]
    forms = []
    for line in table.splitlines()[2:]:
        forms += re.findall(r"`([^`]*)`", line.split("|")[1])
    return forms


def without_dates(record):
    return {key: value for key, value in record.items() if key not in DATE_KEYS}


# --- convert, parse, describe -------------------------------------------------------------

@pytest.mark.parametrize(
    "date, status, gregorian, julian, jdn, why",
    [
        ("天正十年六月二日", "day", datetime.date(1582, 7, 1), datetime.date(1582, 6, 21), "2299055", "本能寺の変"),
        ("1582-10-15", "day", datetime.date(1582, 10, 15), datetime.date(1582, 10, 5), "2299161", "the first Gregorian day"),
        ("J1582-10-04", "day", datetime.date(1582, 10, 14), datetime.date(1582, 10, 4), "2299160", "the last Julian day"),
        ("元禄十五年十二月十四日", "day", datetime.date(1703, 1, 30), datetime.date(1703, 1, 19), "2343097", "in the next Western year"),
        ("Tenshō 10.6.2", "day", datetime.date(1582, 7, 1), datetime.date(1582, 6, 21), "2299055", "the era in Latin letters"),
        ("1945-08-15", "day", datetime.date(1945, 8, 15), datetime.date(1945, 8, 2), "2431683", "after the lunisolar calendar"),
        ("J1500-02-29", "day", datetime.date(1500, 3, 10), None, "2268992", "a Julian leap day that Python's calendar lacks"),
        (b"\xe5\xa4\xa9\xe6\xad\xa3\xe5\x8d\x81\xe5\xb9\xb4", "year", datetime.date(1582, 2, 3), datetime.date(1582, 1, 24), "2298907", "bytes, a year"),
    ],
)
def test_convert_gives_the_record_with_its_dates(date, status, gregorian, julian, jdn, why):
    record = nurukata.convert(date)
    assert list(record) == [*nurukata.columns, *DATE_KEYS], why
    assert all(isinstance(record[key], str) for key in nurukata.columns), why
    assert (record["status"], record["gregorian_date"], record["julian_date"], record["jdn"]) == (status, gregorian, julian, jdn), why
    assert record["gregorian"] == gregorian.isoformat(), why
    assert nurukata.parse(date) == record, why


@pytest.mark.parametrize(
    "date, message",
    [
        ("安政八年二月十日", "安政は7年（グレゴリオ暦 1860年4月7日）まで"),
        ("", "日付を入力してください（例: 天正十年六月二日、1582-07-01、J1582-06-21、天正）"),
        ("天正\udcff", "UTF-8 として読めないバイトを含む行です"),  # a lone surrogate, as os.fsdecode leaves a bad byte
        (b"\xff", "UTF-8 として読めないバイトを含む行です"),
        ("1" * ((1 << 20) + 1), "1 MiB を超える行です"),
    ],
)
def test_a_date_that_does_not_read_is_an_error_record_or_a_date_error(date, message):
    record = nurukata.convert(date)
    assert (record["status"], record["note"], record["gregorian_date"], record["julian_date"]) == ("error", message, None, None)
    with pytest.raises(nurukata.DateError) as raised:
        nurukata.parse(date)
    assert str(raised.value) == message
    assert raised.value.record == record
    assert isinstance(raised.value, ValueError)


def test_what_is_not_a_date_is_a_type_error():
    for wrong in (1582, None, ["天正"]):
        with pytest.raises(TypeError):
            nurukata.convert(wrong)


def test_every_form_of_the_readme_is_the_converters_record(readme):
    forms = readme_forms(readme)
    assert len(forms) > 50
    inputs = forms + ["安政八年", "天正二十一年", "1582年2月30日", "1.2.3", "天正\xff"]
    expected = converter_records([], "\n".join(inputs).encode() + b"\n")
    assert len(expected) == len(inputs)
    for date, record in zip(inputs, expected):
        assert without_dates(nurukata.convert(date)) == record, date
    assert nurukata.describe("天正十年六月二日") == run_converter(["天正十年六月二日"]).decode().rstrip("\n")
    assert nurukata.describe("安政八年") == "安政は7年（グレゴリオ暦 1860年4月7日）まで"


# --- convert_many and convert_series ------------------------------------------------------

MIXED = ["天正十年六月二日", "", "  ", "天正\n十年", "天正十年\r", "\ufeff天正", "安政八年", b"1582", "Tenshō 10.6.2", "J1500-02-29"] + [
    f"{698 + i % 1200}-{1 + i % 12:02}-{1 + i % 28:02}" for i in range(5000)
]


@pytest.mark.parametrize("jobs", [1, 2, 7, None])
def test_convert_many_is_convert_of_each_for_any_number_of_threads(jobs):
    each = [nurukata.convert(date) for date in MIXED]
    assert nurukata.convert_many(MIXED, jobs=jobs) == each
    columns = nurukata.convert_many(iter(MIXED), jobs=jobs, columnar=True)
    assert list(columns) == [*nurukata.columns, *DATE_KEYS]
    assert columns == {key: [record[key] for record in each] for key in each[0]}


def test_every_text_comes_back_as_python_writes_it():
    # ASCII, Latin-1, the Basic Multilingual Plane and beyond: a str made otherwise than Python
    # makes it would not equal the same text written in Python.
    texts = ["1582", "é", "Tenshō 10", "天正十年", "ﾃﾝｼｮｳ", "𠮷野", "天正😀", "\u3000天正\u3000"]
    for records in (nurukata.convert_many(texts), [nurukata.convert(text) for text in texts]):
        assert [record["input"] for record in records] == texts
        assert {record["input"] for record in records} == set(texts)


def test_convert_many_takes_any_iterable_and_says_what_is_wrong():
    assert nurukata.convert_many([]) == []
    assert nurukata.convert_many((), columnar=True)["status"] == []
    assert [r["gregorian"] for r in nurukata.convert_many(f"{1000 + i}-01-01" for i in range(3))] == ["1000-01-01", "1001-01-01", "1002-01-01"]
    with pytest.raises(TypeError, match="item 2 is a int"):
        nurukata.convert_many(["天正", "1582", 1600])
    with pytest.raises(TypeError, match="not one date"):
        nurukata.convert_many("天正十年")
    for jobs in (0, -1):
        with pytest.raises(ValueError):
            nurukata.convert_many(["天正"], jobs=jobs)
    with pytest.raises(TypeError):
        nurukata.convert_many(["天正"], jobs="2")


def test_convert_many_from_threads_at_once():
    expected = nurukata.convert_many(MIXED, jobs=1)
    results = [None] * 6

    def convert(i):
        results[i] = nurukata.convert_many(MIXED, jobs=2)

    threads = [threading.Thread(target=convert, args=(i,)) for i in range(len(results))]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    assert all(result == expected for result in results)


def test_convert_series_is_a_row_for_each_value_in_order():
    pandas = pytest.importorskip("pandas")
    values = ["天正十年六月二日", None, 1582, 1600.0, float("nan"), datetime.date(1582, 7, 1), pandas.Timestamp("1945-08-15"), pandas.NA, "安政八年"]
    series = pandas.Series(values, index=[10, 3, 7, 1, 2, 8, 9, 4, 5], dtype=object)
    table = nurukata.convert_series(series)
    assert list(table.index) == list(series.index)
    assert list(table.columns) == [*nurukata.columns, *DATE_KEYS]
    as_read = ["天正十年六月二日", "", "1582", "1600", "", "1582-07-01", "1945-08-15", "", "安政八年"]
    assert list(table["input"]) == as_read
    assert list(table["status"]) == ["day", "error", "year", "year", "error", "day", "day", "error", "error"]
    for (_, row), text in zip(table.iterrows(), as_read):
        assert row.to_dict() == nurukata.convert(text)
    years = nurukata.convert_series(pandas.Series([1582, None, 1868]))  # floats, where a cell is missing
    assert list(years["gregorian"]) == ["1582-02-03", "", "1868-01-25"]
    with pytest.raises(TypeError):
        nurukata.convert_series(pandas.Series([True]))


# --- day ----------------------------------------------------------------------------------

@pytest.mark.parametrize(
    "record, input, gregorian, why",
    [
        (nurukata.day(2299161), "1582-10-15", "1582-10-15", "by JDN: the first Gregorian day"),
        (nurukata.day(datetime.date(1582, 7, 1)), "1582-07-01", "1582-07-01", "a datetime.date"),
        (nurukata.day(datetime.date(1582, 6, 21), julian=True), "J1582-06-21", "1582-07-01", "a datetime.date read as a Julian date"),
        (nurukata.day(1500, 2, 29, julian=True), "J1500-02-29", "1500-03-10", "a Julian leap day that no datetime.date can be"),
        (nurukata.day(1976049), "0698-02-19", "0698-02-19", "the calendar's first day"),
        (nurukata.day(1976048), "1976048", "", "before it"),
        (nurukata.day(1500, 2, 29), "1500-02-29", "", "no Gregorian leap day"),
    ],
)
def test_day_by_number_or_by_date(record, input, gregorian, why):
    assert (record["input"], record["gregorian"]) == (input, gregorian), why
    assert record["status"] == ("day" if gregorian else "error"), why


def test_day_refuses_what_is_no_day():
    with pytest.raises(TypeError):
        nurukata.day("1582-07-01")


# --- running text -------------------------------------------------------------------------

def test_scan_finds_what_the_converter_finds(fixture_text):
    text = fixture_text + "\r\n同年八月\n"
    found = nurukata.scan(text)
    expected = converter_records(["--scan", "--jobs", "1"], text.encode())
    assert len(found) == len(expected) > 15
    for date, record in zip(found, expected):
        assert list(date)[:2] == ["line", "column"]
        assert {**without_dates(date), "line": str(date["line"]), "column": str(date["column"])} == record
        line = text.split("\n")[date["line"] - 1]
        assert line[date["column"] - 1:].startswith(date["input"])
    assert nurukata.scan("") == [] and nurukata.scan("晴。") == []


def test_annotate_writes_what_the_converter_writes(fixture_text):
    annotated = (SOURCE / "tests" / "scan" / "annotated.txt").read_text(encoding="utf-8")
    assert nurukata.annotate(fixture_text) == annotated
    assert nurukata.annotate(fixture_text, julian=True) == run_converter(["--annotate", "--julian"], fixture_text.encode()).decode()
    assert nurukata.annotate("天正十年六月二日") == "天正十年六月二日〔1582年7月1日〕"
    assert nurukata.annotate("天正十年六月二日", julian=True) == "天正十年六月二日〔ユリウス暦1582年6月21日〕"


# --- the table of eras --------------------------------------------------------------------

def as_converter_writes(value):
    if value is None:
        return ""
    if isinstance(value, bool):
        return "1" if value else "0"
    if isinstance(value, datetime.date):
        return f"{value.year:04}-{value.month:02}-{value.day:02}"
    return str(value)


def test_eras_are_the_converters_table():
    eras = nurukata.eras()
    expected = converter_records(["--eras"])
    assert len(eras) == len(expected) == 254
    for era, row in zip(eras, expected):
        assert list(era) == list(nurukata.era_columns) == list(row)
        assert {key: as_converter_writes(value) for key, value in era.items()} == row
    tensho = next(era for era in eras if era["era"] == "天正")
    assert (tensho["reading_latin"], tensho["first_gregorian"], tensho["last_gregorian"], tensho["years"]) == (
        "Tenshō", datetime.date(1573, 9, 4), datetime.date(1593, 1, 9), 20)
    assert eras[-1]["era"] == "令和" and eras[-1]["last_gregorian"] is None and eras[-1]["years"] is None
    assert eras[0]["calendar_system"] is None and eras[0]["first_leap"] is False


# --- what an editor and help() show -------------------------------------------------------

def test_every_function_explains_itself_and_the_stubs_name_them_all():
    text = pydoc.render_doc(nurukata, renderer=pydoc.plaintext)
    for name in nurukata.__all__:
        value = getattr(nurukata, name)
        if callable(value):
            assert value.__doc__ and len(value.__doc__) > 40, name
            assert name in text, name
    stubs = ast.parse(pathlib.Path(nurukata.__file__).with_name("__init__.pyi").read_text(encoding="utf-8"))
    stubbed = {node.name for node in stubs.body if isinstance(node, (ast.FunctionDef, ast.ClassDef))}
    stubbed |= {node.target.id for node in stubs.body if isinstance(node, ast.AnnAssign)}
    assert set(nurukata.__all__) <= stubbed
    assert pathlib.Path(nurukata.__file__).with_name("py.typed").exists()


def test_the_readmes_example_runs(readme):
    section = readme[readme.index("### From Python"):]
    section = section[: section.index("\n## ")]
    block = re.search(r"```pycon\n(.*?)```", section, re.S)
    assert block, "the README's Python section has an example"
    test = doctest.DocTestParser().get_doctest(block.group(1), {}, "README", "README.md", 0)
    assert len(test.examples) >= 5
    runner = doctest.DocTestRunner(optionflags=doctest.ELLIPSIS | doctest.NORMALIZE_WHITESPACE)
    runner.run(test)
    assert runner.failures == 0
