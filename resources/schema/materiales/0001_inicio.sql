-- The materials database starts empty; the priced catalogue arrives with the budget.
SELECT 1;
