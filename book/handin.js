// The book's exercises in a class: the student's name and number (asked
// once, kept in the page's localStorage), each student's own numbers, the
// answer fields, and hand-in links.
//
// - An answer field of the teacher's edition says whether a typed answer is
//   right: the typed number rounded to the digits the exercise asks for, in
//   the exponent form the page rounded its own answer to ("1.76e+16"; a
//   count as an integer), has the 32-bit FNV-1a hash the form holds.
// - Every answer field, run panel and lab panel makes a hand-in link
//   (link.js): the book's index page (its published address where the book
//   was built with one), the run behind the answer, the exercise, the answer
//   as typed, the student's name and number. The students' edition holds no
//   answer and judges none: it hands in.
// - An own-numbers exercise (data-own) shows the student's own input, from
//   the student's number, by its family (book/classroom.py):
//     tolerance  N mod 72 = 9q + r: (r + 1)e-(q + 3)
//     factor     N mod 90 = k: ω = 1 + k/100, with the tolerance 1e-6
//     start      N mod 61 = k: the start value (2k - 61)/20
(function (space) {
  'use strict';

  const link = space.link;
  const chinese = /^zh/i.test(document.documentElement.lang || '');
  const WORDS = chinese ? {
    handInLink: '提交链接：', copied: '（已复制）', who: function (s) { return '提交人：' + s.name + '，学号 ' + s.number; },
    first: '请先在页首填写姓名与学号。', badNumber: '学号只能由数字组成。', badName: '请填写姓名。',
  } : {
    handInLink: 'Hand-in link: ', copied: ' (copied)', who: function (s) { return 'Handing in as ' + s.name + ', number ' + s.number; },
    first: 'Give your name and number at the top of the page first.', badNumber: 'A number is digits only.',
    badName: 'Give your name.',
  };
  const STORE = 'suite-book-student';
  const NUMBER = /^[0-9]{1,20}$/;

  function student() {
    try {
      const saved = JSON.parse(localStorage.getItem(STORE));
      if (saved && typeof saved.name === 'string' && saved.name && NUMBER.test(saved.number)) return saved;
    } catch (error) { /* none saved, or no storage */ }
    return null;
  }

  // The remainder of a number written in decimal digits, of any length.
  function remainder(digits, modulus) {
    let r = 0;
    for (const digit of digits) r = (r * 10 + Number(digit)) % modulus;
    return r;
  }

  const FAMILIES = {
    tolerance: function (number) {
      const k = remainder(number, 72);
      return {value: (k % 9 + 1) + 'e-' + (Math.floor(k / 9) + 3), input: function (v) { return v + '\n'; }};
    },
    factor: function (number) {
      const hundredths = String(100 + remainder(number, 90));
      return {value: hundredths[0] + '.' + hundredths.slice(1), input: function (v) { return '0.000001\n' + v + '\n'; }};
    },
    start: function (number) {
      const hundredths = 10 * remainder(number, 61) - 305;
      const size = Math.abs(hundredths);
      return {value: (hundredths < 0 ? '-' : '') + Math.floor(size / 100) + '.' + String(size % 100).padStart(2, '0'),
              input: function (v) { return v + '\n'; }};
    },
  };

  // A student's own value of a family, and the program's input for it.
  function own(family, number) {
    const chosen = FAMILIES[family](number);
    return {value: chosen.value, input: new TextEncoder().encode(chosen.input(chosen.value))};
  }

  function hash(text) {
    let h = 0x811c9dc5;
    for (let i = 0; i < text.length; i++) h = Math.imul(h ^ text.charCodeAt(i), 0x01000193) >>> 0;
    return h.toString(16);
  }

  // A typed answer as the answers are compared: rounded to digits
  // significant digits in exponent form, a count (digits 0) as an integer;
  // null where it is no number.
  function answerText(typed, digits) {
    const plain = String(typed).trim().replace(/\u2212/g, '-').replace(/\s+/g, '').replace(/[×x\*]10\^?/i, 'e');
    const value = Number(plain);
    if (plain === '' || !isFinite(value)) return null;
    if (!digits) return Number.isInteger(value) ? String(value) : null;
    return value.toExponential(digits - 1);
  }

  // The edition's index page as links name it.
  function indexAddress() {
    const meta = document.querySelector('meta[name="book-index"]');
    return meta ? meta.content : location.href.replace(/#.*$/, '').replace(/[^/]*$/, 'index.html');
  }

  function showOwnValues() {
    const who = student();
    document.querySelectorAll('.own-value[data-family]').forEach(function (span) {
      const family = span.getAttribute('data-family');
      if (who && FAMILIES[family]) span.textContent = own(family, who.number).value;
    });
  }

  // The name-and-number form at the top of a page.
  function studentForm() {
    const form = document.querySelector('form.student-id');
    if (!form) return;
    form.hidden = false;
    const known = form.querySelector('.student-known');
    const name = form.querySelector('.student-name');
    const number = form.querySelector('.student-number');
    function show() {
      const who = student();
      known.hidden = !who;
      known.textContent = who ? WORDS.who(who) : '';
      if (who) {
        name.value = who.name;
        number.value = who.number;
      }
      showOwnValues();
    }
    form.addEventListener('submit', function (event) {
      event.preventDefault();
      const given = {name: name.value.trim().slice(0, 80), number: number.value.trim()};
      if (!given.name || !NUMBER.test(given.number)) {
        known.hidden = false;
        known.textContent = given.name ? WORDS.badNumber : WORDS.badName;
        return;
      }
      try { localStorage.setItem(STORE, JSON.stringify(given)); } catch (error) { /* kept for this page only */ }
      show();
    });
    show();
  }

  // A hand-in link shown (and copied) after node.
  function showHandIn(node, handIn) {
    let shown = node.nextElementSibling;
    if (!shown || !shown.classList.contains('hand-in-link')) {
      shown = document.createElement('p');
      shown.className = 'hand-in-link';
      node.parentNode.insertBefore(shown, node.nextSibling);
    }
    shown.textContent = '';
    const who = student();
    if (!who) {
      shown.textContent = WORDS.first;
      const form = document.querySelector('form.student-id');
      if (form) form.querySelector('input').focus();
      return;
    }
    handIn.student = who.name;
    handIn.number = who.number;
    const href = indexAddress() + link.handInHash(handIn);
    const anchor = document.createElement('a');
    anchor.href = href;
    anchor.textContent = href;
    shown.appendChild(document.createTextNode(WORDS.handInLink));
    shown.appendChild(anchor);
    shown.setAttribute('data-hand-in', href);
    const clipboard = navigator.clipboard;
    if (clipboard && clipboard.writeText) {
      clipboard.writeText(href).then(function () { shown.appendChild(document.createTextNode(WORDS.copied)); },
                                     function () {});
    }
  }

  // The run of the program's panel in the exercise's section, if it has one.
  function sectionRun(form) {
    const section = form.closest('section');
    const panel = section && section.querySelector('.run-panel[data-program]');
    if (!panel || !panel.suiteRunInput) return {};
    const input = panel.suiteRunInput();
    return input.length ? {run: panel.getAttribute('data-program'), input: input} : {};
  }

  function handInAnswer(form) {
    const handIn = sectionRun(form);
    handIn.exercise = form.getAttribute('data-exercise');
    handIn.answer = form.querySelector('input').value.trim();
    showHandIn(form, handIn);
  }

  function check(form) {
    const text = answerText(form.querySelector('input').value, Number(form.dataset.digits));
    const right = text !== null && hash(text) === form.dataset.hash;
    const verdict = form.querySelector('output');
    verdict.textContent = right ? form.dataset.right : form.dataset.wrong;
    verdict.className = right ? 'right' : 'wrong';
  }

  document.addEventListener('submit', function (event) {
    const form = event.target;
    if (!form.classList || !form.classList.contains('answer-check')) return;
    event.preventDefault();
    if (form.hasAttribute('data-hash')) check(form);
    else handInAnswer(form);
  });
  document.addEventListener('click', function (event) {
    const button = event.target.closest && event.target.closest('form.answer-check button.hand-in');
    if (button) handInAnswer(button.form);
  });
  // A run panel's or the lab's Hand in: its run, under the exercise run-<program>.
  document.addEventListener('suite-hand-in', function (event) {
    const detail = event.detail || {};
    showHandIn(event.target, {run: detail.program, input: detail.input, exercise: 'run-' + detail.program, answer: ''});
  });

  space.handIn = {own: own, answerText: answerText, student: student};
  // On a page opened with a run or lab link the form (and its first read of
  // the stored name, some 2 ms) waits for the link's result
  // (suite-linked-result, web/panel/dom.js), or for the run panels' script's
  // failure to load.
  function whenFree() {
    if (!/^#(run|lab)=/.test(location.hash)) {
      studentForm();
      return;
    }
    const panels = Array.prototype.find.call(document.scripts, function (s) { return /run-panel\.js$/.test(s.src); });
    if (!panels) {
      studentForm();
      return;
    }
    let shown = false;
    function once() {
      if (shown) return;
      shown = true;
      studentForm();
    }
    document.addEventListener('suite-linked-result', once);
    panels.addEventListener('error', once);
  }
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', whenFree);
  else whenFree();
})(SuiteRunPanels);
