// Value texts and parsers land here.
