# Ten million rows of two columns: the row number and half of it.
paste -d ' ' <(seq 1 10000000) <(seq 0.5 0.5 5000000) >log.txt
