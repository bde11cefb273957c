// Prints the public holidays of each country that a holiday set covers, one line per
// country and year, 1950 to 2100, and those of each region that a regional set covers,
// 1990 to 2100. Run by scripts/holiday-reference, which installs the
// package version given as the first argument.
'use strict';
const Holidays = require('date-holidays');

const version = process.argv[2];
const installed = require('date-holidays/package.json').version;
if (installed !== version) {
  console.error(`date-holidays ${installed} is installed, ${version} was asked for`);
  process.exit(1);
}

const firstYear = 1950;
const lastYear = 2100;
// The country codes, each with the region whose list is the set's: England and Wales
// share one list of bank holidays; every other set is a whole country.
const countries = [
  'AT', 'AU', 'BE', 'BG', 'CA', 'CH', 'CY', 'CZ', 'DE', 'DK', 'EE', 'ES', 'FI', 'FR', 'GB-ENG',
  'GR', 'HR', 'HU', 'IE', 'IS', 'IT', 'LT', 'LU', 'LV', 'MT', 'NL', 'NO', 'NZ', 'PL', 'PT', 'RO',
  'SE', 'SI', 'SK', 'US',
];

// The regions: country code, "-", the package's code of the state, province or canton.
const regionFirstYear = 1990;
const regions = [
  ...['BB', 'BE', 'BW', 'BY', 'HB', 'HE', 'HH', 'MV', 'NI', 'NW', 'RP', 'SH', 'SL', 'SN', 'ST', 'TH'].map((r) => `DE-${r}`),
  ...['1', '2', '3', '4', '5', '6', '7', '8', '9'].map((r) => `AT-${r}`),
  'GB-SCT', 'GB-NIR',
  ...['ACT', 'NSW', 'NT', 'QLD', 'SA', 'TAS', 'VIC', 'WA'].map((r) => `AU-${r}`),
  ...['AB', 'BC', 'MB', 'NB', 'NL', 'NS', 'NT', 'NU', 'ON', 'PE', 'QC', 'SK', 'YT'].map((r) => `CA-${r}`),
  ...['AG', 'AI', 'AR', 'BE', 'BL', 'BS', 'FR', 'GE', 'GL', 'GR', 'JU', 'LU', 'NE', 'NW', 'OW', 'SG', 'SH', 'SO',
    'SZ', 'TG', 'TI', 'UR', 'VD', 'VS', 'ZG', 'ZH'].map((r) => `CH-${r}`),
  ...['AN', 'AR', 'AS', 'CB', 'CE', 'CL', 'CM', 'CN', 'CT', 'EX', 'GA', 'IB', 'MC', 'MD', 'ML', 'NC', 'PV',
    'RI', 'VC'].map((r) => `ES-${r}`),
  ...['AK', 'AL', 'AR', 'AZ', 'CA', 'CO', 'CT', 'DC', 'DE', 'FL', 'GA', 'HI', 'IA', 'ID', 'IL', 'IN', 'KS',
    'KY', 'LA', 'MA', 'MD', 'ME', 'MI', 'MN', 'MO', 'MS', 'MT', 'NC', 'ND', 'NE', 'NH', 'NJ', 'NM', 'NV',
    'NY', 'OH', 'OK', 'OR', 'PA', 'RI', 'SC', 'SD', 'TN', 'TX', 'UT', 'VA', 'VT', 'WA', 'WI', 'WV',
    'WY'].map((r) => `US-${r}`),
];

const lines = [
  `# Written by scripts/holiday-reference from the npm package date-holidays ${version}; do not edit.`,
  `# The public holidays (type "public") of each country, ${firstYear} to ${lastYear}: the country`,
  '# code, the year and the days as month-day. A day marked "*" is only a substitute for a',
  '# holiday that falls on a weekend or on another holiday.',
  `# Then the regions, ${regionFirstYear} to ${lastYear}: a code such as DE-BY, of the package's states.`,
];
const codes = [...countries.map((code) => [code, firstYear]), ...regions.map((code) => [code, regionFirstYear])];
for (const [code, first] of codes) {
  const hd = new Holidays(...code.split('-'));
  // A substitute day may fall into the year before or after its holiday (the Friday
  // 31 December for a Saturday 1 January), so every day is filed under its own year.
  const days = new Map();  // "YYYY-MM-DD" -> substitute only
  for (let year = first - 1; year <= lastYear + 1; year++) {
    for (const h of hd.getHolidays(year)) {
      if (h.type !== 'public') continue;
      const date = h.date.slice(0, 10);
      const substitute = Boolean(h.substitute);
      days.set(date, days.has(date) ? days.get(date) && substitute : substitute);
    }
  }
  for (let year = first; year <= lastYear; year++) {
    const own = [...days.keys()].filter((d) => d.startsWith(`${year}-`)).sort();
    const fields = own.map((d) => d.slice(5) + (days.get(d) ? '*' : ''));
    lines.push([code, year, ...fields].join(' '));
  }
}
process.stdout.write(lines.join('\n') + '\n');
