"""ヌルカタ (nurukata): the Japanese historical calendar, 698–1872, and the Gregorian days after it.

Dates are read as documents write them (天正十年六月二日, 元禄十五年十二月十四日, 安政7年3月3日,
1582-07-01, J1582-06-21, Tenshō 10.6.2, ...) and converted to the columns that the program
nurukata-convert writes: the date as a document of that day dates it, the year's and the day's
cycle names, the Gregorian and Julian dates, the Julian Day Number, the weekday, the calendar
system, the notes of the day and the era changes, and the date in parts.

    >>> import nurukata
    >>> record = nurukata.convert("元禄十五年十二月十四日")
    >>> record["japanese"], record["gregorian"], record["gregorian_date"]
    ('元禄15年12月14日', '1703-01-30', datetime.date(1703, 1, 30))

Functions:
    convert(date)            the record of one date, a dict keyed by nurukata.columns
    parse(date)              the same, raising DateError for a date that does not read
    describe(date)           the converter's sentence for a date, or the message
    convert_many(dates)      the records of many dates, on many threads
    convert_series(series)   a pandas Series of dates as a DataFrame of their records
    day(jdn), day(date), day(year, month, day, julian=False)   the record of a day
    scan(text)               every date of a text, with its line and column
    annotate(text)           the text with each date's other date after it in 〔〕
    eras()                   the table of eras, 大化 to 令和, keyed by nurukata.era_columns

A date that does not read is no exception for convert(): its record has the status "error" and
the message in its "note", as the converter writes it. Every function may be called from any
thread; convert_many, scan and annotate let other Python threads run while they work.
"""

import datetime as _datetime
import numbers as _numbers

from ._nurukata import (  # noqa: F401
    DateError,
    __version__,
    annotate,
    columns,
    convert,
    convert_many,
    day,
    describe,
    era_columns,
    eras,
    parse,
    scan,
)

__all__ = [
    "DateError",
    "annotate",
    "columns",
    "convert",
    "convert_many",
    "convert_series",
    "day",
    "describe",
    "era_columns",
    "eras",
    "parse",
    "scan",
]


def _as_date_text(value):
    """A cell of a Series as the date it holds: text as it is, a number of years as its digits, a
    datetime.date as its ISO date; a missing value as the empty text, whose record says so."""
    if isinstance(value, (str, bytes)):
        return value
    if isinstance(value, bool):
        raise TypeError("a bool is not a date")
    if value is None:
        return ""
    if isinstance(value, float) and value != value:  # NaN, as pandas marks a missing number
        return ""
    if isinstance(value, _numbers.Integral) and not isinstance(value, bool):
        return str(int(value))
    if isinstance(value, _numbers.Real) and float(value).is_integer():
        return str(int(value))  # a year in a column of floats, where some cells are missing
    if isinstance(value, _datetime.datetime):
        return value.date().isoformat()
    if isinstance(value, _datetime.date):
        return value.isoformat()
    import pandas

    if value is pandas.NaT or value is pandas.NA:
        return ""
    raise TypeError(f"{type(value).__name__} is not a date: give str, bytes, an int year or a datetime.date")


def convert_series(series, jobs=None):
    """The records of a pandas Series of dates as a DataFrame: one row for each value, in order and
    with the Series' index, and a column for each key of convert(). Text is read as convert() reads
    it; an int (or a float without a fraction) as a Western year, a datetime.date or a Timestamp as
    its Gregorian date, and a missing value (None, NaN, NaT, NA) gives the record of an empty date:
    status "error". Needs pandas."""
    import pandas

    texts = [_as_date_text(value) for value in series]
    table = convert_many(texts, jobs=jobs, columnar=True)
    return pandas.DataFrame(table, index=series.index, columns=list(table))
