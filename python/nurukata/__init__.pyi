"""Type stubs of nurukata: the Japanese historical calendar, 698–1872 (see help(nurukata))."""

import datetime
from typing import Any, Dict, Iterable, List, Literal, Optional, Tuple, Union, overload

__version__: str

Date = Union[str, bytes]
"""A date as a document or a user writes it: "天正十年六月二日", "1582-07-01", "J1582-06-21", ..."""

Record = Dict[str, Any]
"""A record: every key of `columns` with its str, as nurukata-convert writes it ("input", "status"
("day", "year" or "error"), "japanese", "gregorian", "julian", "jdn", "note", ...), and
"gregorian_date" and "julian_date" as datetime.date or None."""

FoundRecord = Dict[str, Any]
"""A date found in a text: "line" and "column" (int, 1-based, the column in characters), then the
keys of a Record."""

Era = Dict[str, Any]
"""An era in its line: every key of `era_columns`; "era", "reading", "reading_latin", "court"
("main", "north" or "south"), "calendar_system" and "note" are str or None, the years, months and
days int, the leap months bool, "first_gregorian", "first_julian", "last_gregorian" and
"last_julian" datetime.date, and "years" an int; None where the era has nothing (the last day of
the era in force now)."""

columns: Tuple[str, ...]
"""The converter's columns, in its order: the keys of a Record before the two dates."""

era_columns: Tuple[str, ...]
"""The columns of nurukata-convert --eras, in its order: the keys of an Era."""

class DateError(ValueError):
    """A date that does not read, or names no day; str(error) is the message."""

    record: Record
    """The record of the date, with status "error"."""

def convert(date: Date) -> Record:
    """The record of one date. A date that does not read gives a record with status "error" and
    the message in "note"."""

def parse(date: Date) -> Record:
    """The record of one date; DateError for a date that does not read."""

def describe(date: Date) -> str:
    """The converter's text format for a date: the conversion sentence, or the message."""

@overload
def convert_many(dates: Iterable[Date], *, jobs: Optional[int] = None, columnar: Literal[False] = False) -> List[Record]: ...
@overload
def convert_many(dates: Iterable[Date], *, jobs: Optional[int] = None, columnar: Literal[True]) -> Dict[str, List[Any]]: ...
def convert_many(dates: Iterable[Date], *, jobs: Optional[int] = None, columnar: bool = False) -> Union[List[Record], Dict[str, List[Any]]]:
    """The records of many dates, in order, converted on `jobs` threads (None: one for each core):
    a list of Records, or with columnar=True one dict of lists keyed as a Record is."""

def convert_series(series: Any, jobs: Optional[int] = None) -> Any:
    """A pandas Series of dates as a pandas DataFrame of their records: a row for each value, in
    order, with the Series' index."""

@overload
def day(jdn: int) -> Record: ...
@overload
def day(date: datetime.date, *, julian: bool = False) -> Record: ...
@overload
def day(year: int, month: int, day: int, *, julian: bool = False) -> Record: ...
def day(*args: Any, **kwargs: Any) -> Record:
    """The record of a day: by its Julian Day Number, by a datetime.date, or by a year, month and
    day (julian=True: a Julian date)."""

def scan(text: Date) -> List[FoundRecord]:
    """Every date of a text, as nurukata-convert --scan finds them."""

def annotate(text: Date, *, julian: bool = False) -> str:
    """The text with each date's other date after it in 〔〕, as nurukata-convert --annotate writes it."""

def eras() -> List[Era]:
    """The table of eras, 大化 to 令和, each in its line, as nurukata-convert --eras writes it."""
