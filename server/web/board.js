// The leaderboard page: reads /api/boards and lists the entries. Names come
// from players, so they are set as text, never as markup.
'use strict';

const boardSelect = document.getElementById('board');
const periodSelect = document.getElementById('period');
const rows = document.querySelector('#entries tbody');
const state = document.getElementById('state');

function addOption(value, label) {
  const option = document.createElement('option');
  option.value = value;
  option.textContent = label;
  boardSelect.appendChild(option);
}

addOption('game', 'Whole games');
for (let area = 1; area <= 8; area++) {
  for (let level = 1; level <= 4; level++) addOption(area + '-' + level, 'Level ' + area + '-' + level);
}

function cell(row, text) {
  const td = document.createElement('td');
  td.textContent = text;
  row.appendChild(td);
  return td;
}

function gameTime(ms) {
  const seconds = Math.floor(ms / 1000);
  return Math.floor(seconds / 60) + ':' + String(seconds % 60).padStart(2, '0');
}

function link(parent, href, text) {
  const a = document.createElement('a');
  a.href = href;
  a.textContent = text;
  parent.appendChild(a);
  return a;
}

async function show() {
  const board = boardSelect.value;
  const period = periodSelect.value;
  state.textContent = 'Loading…';
  try {
    const answer = await fetch('api/boards/' + encodeURIComponent(board) + '?period=' + period);
    const list = await answer.json();
    if (!answer.ok) throw new Error(list.reason || answer.statusText);
    rows.replaceChildren();
    for (const e of list.entries) {
      const row = document.createElement('tr');
      cell(row, e.rank);
      cell(row, e.name + (e.reachedEnding ? ' ★' : ''));
      cell(row, e.score.toLocaleString());
      cell(row, e.stars);
      cell(row, e.levels);
      cell(row, gameTime(e.gameMs));
      cell(row, new Date(e.date).toLocaleDateString());
      const replay = cell(row, '');
      const file = 'api/runs/' + e.run + '/replay';
      // The browser game plays a replay named in its address.
      link(replay, 'play/?replay=' + encodeURIComponent('/' + file), 'watch');
      replay.appendChild(document.createTextNode(' '));
      link(replay, file, 'file').download = 'run-' + e.run + '.replay';
      rows.appendChild(row);
    }
    state.textContent = list.entries.length === 0 ? 'No entries yet.' : '';
  } catch (error) {
    state.textContent = 'The board cannot be read: ' + error.message;
  }
}

async function info() {
  try {
    const answer = await fetch('api/info');
    const i = await answer.json();
    const refused = Object.values(i.rejected || {}).reduce((a, b) => a + b, 0);
    document.getElementById('info').textContent =
      'Version ' + i.version + ' · ' + i.runs + ' verified runs · ' + refused + ' refused · ' + i.queued + ' waiting';
  } catch (error) {
    // The numbers are a footnote; the board matters.
  }
}

boardSelect.addEventListener('change', show);
periodSelect.addEventListener('change', show);
show();
info();
